-- The requests of every section in one list, each with its result's dates, staff
-- and released flag: what the worklist and result entry read. A search on the
-- list's columns is carried into each section's table and uses its indexes.
-- RadCode is the result's radiologist, or the reader named on the request while
-- no result is saved.
CREATE VIEW radiology.tbRadiologyRequests AS
SELECT A.RequestNum, A.RevenueID, A.PatientType, A.HospNum, A.IdNum, A.LastName, A.FirstName, A.MiddleName, A.Birthdate, A.Sex, A.ItemID, A.Description, A.LineDepartment, A.Quantity, A.Amount, A.RefNum, A.TransDate, A.RoomID, A.RequestDoctorCode, A.RequestDoctorName, A.UserID, A.Classification, A.isPortable, A.ReferenceNum, A.WardRequestNum, A.ImagingReason, A.BriefHistory, A.isStat, A.StatValue, A.EmailResult, A.QueueNum, A.RadTechID, A.Status, A.swfin, A.isResultOngoing, A.ExamStart, A.ExamEnd, A.isImageAvailable, A.studyuid, A.XrayNum, A.resident, A.isPeme, A.issupply, A.MSSClassification, A.NumCase, A.DcrDate,
    R.ResultDate, R.VerifyDate, R.isReleased, R.EditedBy, R.TranscribedByID AS TranscribedBy,
    R.VerifyByID AS VerifiedBy, COALESCE(R.RadCode, A.ReaderCode) AS RadCode, R.CoRadiologist1,
    R.CoRadiologist2, R.EditCount
  FROM radiology.tbXRRequest A LEFT JOIN radiology.tbXRResult R ON R.RequestNum = A.RequestNum
UNION ALL
SELECT A.RequestNum, A.RevenueID, A.PatientType, A.HospNum, A.IdNum, A.LastName, A.FirstName, A.MiddleName, A.Birthdate, A.Sex, A.ItemID, A.Description, A.LineDepartment, A.Quantity, A.Amount, A.RefNum, A.TransDate, A.RoomID, A.RequestDoctorCode, A.RequestDoctorName, A.UserID, A.Classification, A.isPortable, A.ReferenceNum, A.WardRequestNum, A.ImagingReason, A.BriefHistory, A.isStat, A.StatValue, A.EmailResult, A.QueueNum, A.RadTechID, A.Status, A.swfin, A.isResultOngoing, A.ExamStart, A.ExamEnd, A.isImageAvailable, A.studyuid, A.XrayNum, A.resident, A.isPeme, A.issupply, A.MSSClassification, A.NumCase, A.DcrDate,
    R.ResultDate, R.VerifyDate, R.isReleased, R.EditedBy, R.TranscribedByID AS TranscribedBy,
    R.VerifyByID AS VerifiedBy, COALESCE(R.RadCode, A.ReaderCode) AS RadCode, R.CoRadiologist1,
    R.CoRadiologist2, R.EditCount
  FROM radiology.tbCTRequest A LEFT JOIN radiology.tbCTResult R ON R.RequestNum = A.RequestNum
UNION ALL
SELECT A.RequestNum, A.RevenueID, A.PatientType, A.HospNum, A.IdNum, A.LastName, A.FirstName, A.MiddleName, A.Birthdate, A.Sex, A.ItemID, A.Description, A.LineDepartment, A.Quantity, A.Amount, A.RefNum, A.TransDate, A.RoomID, A.RequestDoctorCode, A.RequestDoctorName, A.UserID, A.Classification, A.isPortable, A.ReferenceNum, A.WardRequestNum, A.ImagingReason, A.BriefHistory, A.isStat, A.StatValue, A.EmailResult, A.QueueNum, A.RadTechID, A.Status, A.swfin, A.isResultOngoing, A.ExamStart, A.ExamEnd, A.isImageAvailable, A.studyuid, A.XrayNum, A.resident, A.isPeme, A.issupply, A.MSSClassification, A.NumCase, A.DcrDate,
    R.ResultDate, R.VerifyDate, R.isReleased, R.EditedBy, R.TranscribedByID AS TranscribedBy,
    R.VerifyByID AS VerifiedBy, COALESCE(R.RadCode, A.ReaderCode) AS RadCode, R.CoRadiologist1,
    R.CoRadiologist2, R.EditCount
  FROM radiology.tbULRequest A LEFT JOIN radiology.tbULResult R ON R.RequestNum = A.RequestNum
UNION ALL
SELECT A.RequestNum, A.RevenueID, A.PatientType, A.HospNum, A.IdNum, A.LastName, A.FirstName, A.MiddleName, A.Birthdate, A.Sex, A.ItemID, A.Description, A.LineDepartment, A.Quantity, A.Amount, A.RefNum, A.TransDate, A.RoomID, A.RequestDoctorCode, A.RequestDoctorName, A.UserID, A.Classification, A.isPortable, A.ReferenceNum, A.WardRequestNum, A.ImagingReason, A.BriefHistory, A.isStat, A.StatValue, A.EmailResult, A.QueueNum, A.RadTechID, A.Status, A.swfin, A.isResultOngoing, A.ExamStart, A.ExamEnd, A.isImageAvailable, A.studyuid, A.XrayNum, A.resident, A.isPeme, A.issupply, A.MSSClassification, A.NumCase, A.DcrDate,
    R.ResultDate, R.VerifyDate, R.isReleased, R.EditedBy, R.TranscribedByID AS TranscribedBy,
    R.VerifyByID AS VerifiedBy, COALESCE(R.RadCode, A.ReaderCode) AS RadCode, R.CoRadiologist1,
    R.CoRadiologist2, R.EditCount
  FROM radiology.tbMRIRequest A LEFT JOIN radiology.tbMRIResult R ON R.RequestNum = A.RequestNum
UNION ALL
SELECT A.RequestNum, A.RevenueID, A.PatientType, A.HospNum, A.IdNum, A.LastName, A.FirstName, A.MiddleName, A.Birthdate, A.Sex, A.ItemID, A.Description, A.LineDepartment, A.Quantity, A.Amount, A.RefNum, A.TransDate, A.RoomID, A.RequestDoctorCode, A.RequestDoctorName, A.UserID, A.Classification, A.isPortable, A.ReferenceNum, A.WardRequestNum, A.ImagingReason, A.BriefHistory, A.isStat, A.StatValue, A.EmailResult, A.QueueNum, A.RadTechID, A.Status, A.swfin, A.isResultOngoing, A.ExamStart, A.ExamEnd, A.isImageAvailable, A.studyuid, A.XrayNum, A.resident, A.isPeme, A.issupply, A.MSSClassification, A.NumCase, A.DcrDate,
    R.ResultDate, R.VerifyDate, R.isReleased, R.EditedBy, R.TranscribedByID AS TranscribedBy,
    R.VerifyByID AS VerifiedBy, COALESCE(R.RadCode, A.ReaderCode) AS RadCode, R.CoRadiologist1,
    R.CoRadiologist2, R.EditCount
  FROM radiology.tbMammoRequest A LEFT JOIN radiology.tbMammoResult R ON R.RequestNum = A.RequestNum
UNION ALL
SELECT A.RequestNum, A.RevenueID, A.PatientType, A.HospNum, A.IdNum, A.LastName, A.FirstName, A.MiddleName, A.Birthdate, A.Sex, A.ItemID, A.Description, A.LineDepartment, A.Quantity, A.Amount, A.RefNum, A.TransDate, A.RoomID, A.RequestDoctorCode, A.RequestDoctorName, A.UserID, A.Classification, A.isPortable, A.ReferenceNum, A.WardRequestNum, A.ImagingReason, A.BriefHistory, A.isStat, A.StatValue, A.EmailResult, A.QueueNum, A.RadTechID, A.Status, A.swfin, A.isResultOngoing, A.ExamStart, A.ExamEnd, A.isImageAvailable, A.studyuid, A.XrayNum, A.resident, A.isPeme, A.issupply, A.MSSClassification, A.NumCase, A.DcrDate,
    R.ResultDate, R.VerifyDate, R.isReleased, R.EditedBy, R.TranscribedByID AS TranscribedBy,
    R.VerifyByID AS VerifiedBy, COALESCE(R.RadCode, A.ReaderCode) AS RadCode, R.CoRadiologist1,
    R.CoRadiologist2, R.EditCount
  FROM radiology.tbOBULRequest A LEFT JOIN radiology.tbOBULResult R ON R.RequestNum = A.RequestNum
UNION ALL
SELECT A.RequestNum, A.RevenueID, A.PatientType, A.HospNum, A.IdNum, A.LastName, A.FirstName, A.MiddleName, A.Birthdate, A.Sex, A.ItemID, A.Description, A.LineDepartment, A.Quantity, A.Amount, A.RefNum, A.TransDate, A.RoomID, A.RequestDoctorCode, A.RequestDoctorName, A.UserID, A.Classification, A.isPortable, A.ReferenceNum, A.WardRequestNum, A.ImagingReason, A.BriefHistory, A.isStat, A.StatValue, A.EmailResult, A.QueueNum, A.RadTechID, A.Status, A.swfin, A.isResultOngoing, A.ExamStart, A.ExamEnd, A.isImageAvailable, A.studyuid, A.XrayNum, A.resident, A.isPeme, A.issupply, A.MSSClassification, A.NumCase, A.DcrDate,
    R.ResultDate, R.VerifyDate, R.isReleased, R.EditedBy, R.TranscribedByID AS TranscribedBy,
    R.VerifyByID AS VerifiedBy, COALESCE(R.RadCode, A.ReaderCode) AS RadCode, R.CoRadiologist1,
    R.CoRadiologist2, R.EditCount
  FROM radiology.tbNUCRequest A LEFT JOIN radiology.tbNUCResult R ON R.RequestNum = A.RequestNum
UNION ALL
SELECT A.RequestNum, A.RevenueID, A.PatientType, A.HospNum, A.IdNum, A.LastName, A.FirstName, A.MiddleName, A.Birthdate, A.Sex, A.ItemID, A.Description, A.LineDepartment, A.Quantity, A.Amount, A.RefNum, A.TransDate, A.RoomID, A.RequestDoctorCode, A.RequestDoctorName, A.UserID, A.Classification, A.isPortable, A.ReferenceNum, A.WardRequestNum, A.ImagingReason, A.BriefHistory, A.isStat, A.StatValue, A.EmailResult, A.QueueNum, A.RadTechID, A.Status, A.swfin, A.isResultOngoing, A.ExamStart, A.ExamEnd, A.isImageAvailable, A.studyuid, A.XrayNum, A.resident, A.isPeme, A.issupply, A.MSSClassification, A.NumCase, A.DcrDate,
    R.ResultDate, R.VerifyDate, R.isReleased, R.EditedBy, R.TranscribedByID AS TranscribedBy,
    R.VerifyByID AS VerifiedBy, COALESCE(R.RadCode, A.ReaderCode) AS RadCode, R.CoRadiologist1,
    R.CoRadiologist2, R.EditCount
  FROM radiology.tbrequestmaster A LEFT JOIN radiology.tbResultMaster R ON R.RequestNum = A.RequestNum AND R.RevenueID = A.RevenueID;

-- The results of every section in one list.
CREATE VIEW radiology.tbRadiologyResults AS
SELECT RequestNum, RevenueID, HospNum, IdNum, ItemCode, TransDate, ResultDate, ExamDate, DoctorID, RadCode, CoRadiologist1, CoRadiologist2, CoRadiologist3, RadTechID, Interpretation, InterpretationText, Remarks, RoomID, Examination, FileNum, ControlNum, NumCase, ResultCode, Equipment, TranscribedByID, EditedBy, VerifyByID, VerifyDate, Verifier1, Verifier2, EditCount, Status, isReleased, ReleasedDate
  FROM radiology.tbXRResult
UNION ALL
SELECT RequestNum, RevenueID, HospNum, IdNum, ItemCode, TransDate, ResultDate, ExamDate, DoctorID, RadCode, CoRadiologist1, CoRadiologist2, CoRadiologist3, RadTechID, Interpretation, InterpretationText, Remarks, RoomID, Examination, FileNum, ControlNum, NumCase, ResultCode, Equipment, TranscribedByID, EditedBy, VerifyByID, VerifyDate, Verifier1, Verifier2, EditCount, Status, isReleased, ReleasedDate
  FROM radiology.tbCTResult
UNION ALL
SELECT RequestNum, RevenueID, HospNum, IdNum, ItemCode, TransDate, ResultDate, ExamDate, DoctorID, RadCode, CoRadiologist1, CoRadiologist2, CoRadiologist3, RadTechID, Interpretation, InterpretationText, Remarks, RoomID, Examination, FileNum, ControlNum, NumCase, ResultCode, Equipment, TranscribedByID, EditedBy, VerifyByID, VerifyDate, Verifier1, Verifier2, EditCount, Status, isReleased, ReleasedDate
  FROM radiology.tbULResult
UNION ALL
SELECT RequestNum, RevenueID, HospNum, IdNum, ItemCode, TransDate, ResultDate, ExamDate, DoctorID, RadCode, CoRadiologist1, CoRadiologist2, CoRadiologist3, RadTechID, Interpretation, InterpretationText, Remarks, RoomID, Examination, FileNum, ControlNum, NumCase, ResultCode, Equipment, TranscribedByID, EditedBy, VerifyByID, VerifyDate, Verifier1, Verifier2, EditCount, Status, isReleased, ReleasedDate
  FROM radiology.tbMRIResult
UNION ALL
SELECT RequestNum, RevenueID, HospNum, IdNum, ItemCode, TransDate, ResultDate, ExamDate, DoctorID, RadCode, CoRadiologist1, CoRadiologist2, CoRadiologist3, RadTechID, Interpretation, InterpretationText, Remarks, RoomID, Examination, FileNum, ControlNum, NumCase, ResultCode, Equipment, TranscribedByID, EditedBy, VerifyByID, VerifyDate, Verifier1, Verifier2, EditCount, Status, isReleased, ReleasedDate
  FROM radiology.tbMammoResult
UNION ALL
SELECT RequestNum, RevenueID, HospNum, IdNum, ItemCode, TransDate, ResultDate, ExamDate, DoctorID, RadCode, CoRadiologist1, CoRadiologist2, CoRadiologist3, RadTechID, Interpretation, InterpretationText, Remarks, RoomID, Examination, FileNum, ControlNum, NumCase, ResultCode, Equipment, TranscribedByID, EditedBy, VerifyByID, VerifyDate, Verifier1, Verifier2, EditCount, Status, isReleased, ReleasedDate
  FROM radiology.tbOBULResult
UNION ALL
SELECT RequestNum, RevenueID, HospNum, IdNum, ItemCode, TransDate, ResultDate, ExamDate, DoctorID, RadCode, CoRadiologist1, CoRadiologist2, CoRadiologist3, RadTechID, Interpretation, InterpretationText, Remarks, RoomID, Examination, FileNum, ControlNum, NumCase, ResultCode, Equipment, TranscribedByID, EditedBy, VerifyByID, VerifyDate, Verifier1, Verifier2, EditCount, Status, isReleased, ReleasedDate
  FROM radiology.tbNUCResult
UNION ALL
SELECT RequestNum, RevenueID, HospNum, IdNum, ItemCode, TransDate, ResultDate, ExamDate, DoctorID, RadCode, CoRadiologist1, CoRadiologist2, CoRadiologist3, RadTechID, Interpretation, InterpretationText, Remarks, RoomID, Examination, FileNum, ControlNum, NumCase, ResultCode, Equipment, TranscribedByID, EditedBy, VerifyByID, VerifyDate, Verifier1, Verifier2, EditCount, Status, isReleased, ReleasedDate
  FROM radiology.tbResultMaster;
