-- Money rows of the demo hospital as the program wrote them before its money
-- journal (created with `risdb create --demo`), for an upgrade to decide.
-- Two reader's fees on each of two accounts name no exam; a manual bill
-- names no fee line; one exam was cancelled.
INSERT INTO billing.tbBillOPDailyOut (BillID, IDNum, RefNum, RevenueID, ItemID, Amount, TransDate, HospNum, LineDepartment, ChargeKind, Quantity, RequestNum, UserID) VALUES (6, '26030003B', 'D12XR', 'XR', 'XR001', 450, '2026-12-14 10:15:00.000', '100006', 'XR', 'E', 1, 'XR12', '1001');
INSERT INTO billing.tbBillOPDailyOut (BillID, IDNum, RefNum, RevenueID, ItemID, Amount, TransDate, HospNum, LineDepartment, ChargeKind, Quantity, RequestNum, UserID) VALUES (9, '26030003B', 'D18XR', 'XR', 'XR001', 450, '2026-12-15 12:15:00.000', '100006', 'XR', 'E', 1, 'XR18', '1001');
INSERT INTO billing.tbBillOPDailyOut (BillID, IDNum, RefNum, RevenueID, ItemID, Amount, TransDate, HospNum, LineDepartment, ChargeKind, Quantity, RequestNum, UserID, RecordStatus) VALUES (15, '26030003B', 'D30XR', 'XR', 'XR001', 450, '2026-12-17 16:15:00.000', '100006', 'XR', 'E', 1, 'XR30', '1001', 'C');
INSERT INTO billing.tbBillOPDailyOut (BillID, IDNum, RefNum, RevenueID, ItemID, Amount, TransDate, HospNum, LineDepartment, ChargeKind, DoctorID, Quantity, UserID) VALUES (123, '26030003B', 'D12XR', 'MD', 'D1001', 300, '2026-12-14 10:15:00.000', '100006', 'MD', 'D', 'D1001', 1, '1001');
INSERT INTO billing.tbBillOPDailyOut (BillID, IDNum, RefNum, RevenueID, ItemID, Amount, TransDate, HospNum, LineDepartment, ChargeKind, DoctorID, Quantity, UserID) VALUES (124, '26030003B', 'D18XR', 'MD', 'D1001', 300, '2026-12-15 12:15:00.000', '100006', 'MD', 'D', 'D1001', 1, '1001');
SELECT setval(pg_get_serial_sequence('billing.tbbillopdailyout', 'billid'), 124);
INSERT INTO billing.tbBillDailyBill (BillID, IDNum, RefNum, RevenueID, ItemID, Amount, TransDate, HospNum, LineDepartment, ChargeKind, Quantity, RequestNum, UserID) VALUES (6, '2603000003', 'D11XR', 'XR', 'XR001', 450, '2026-12-14 08:15:00.000', '100005', 'XR', 'E', 1, 'XR11', '1001');
INSERT INTO billing.tbBillDailyBill (BillID, IDNum, RefNum, RevenueID, ItemID, Amount, TransDate, HospNum, LineDepartment, ChargeKind, Quantity, RequestNum, UserID) VALUES (9, '2603000003', 'D17XR', 'XR', 'XR001', 450, '2026-12-15 10:15:00.000', '100005', 'XR', 'E', 1, 'XR17', '1001');
INSERT INTO billing.tbBillDailyBill (BillID, IDNum, RefNum, RevenueID, ItemID, Amount, TransDate, HospNum, LineDepartment, ChargeKind, DoctorID, Quantity, UserID) VALUES (124, '2603000003', 'D11XR', 'MD', 'D1001', 300, '2026-12-14 08:15:00.000', '100005', 'MD', 'D', 'D1001', 1, '1001');
INSERT INTO billing.tbBillDailyBill (BillID, IDNum, RefNum, RevenueID, ItemID, Amount, TransDate, HospNum, LineDepartment, ChargeKind, DoctorID, Quantity, UserID) VALUES (125, '2603000003', 'D17XR', 'MD', 'D1001', 300, '2026-12-15 10:15:00.000', '100005', 'MD', 'D', 'D1001', 1, '1001');
SELECT setval(pg_get_serial_sequence('billing.tbbilldailybill', 'billid'), 125);
INSERT INTO radiology.tbRadManualBill (SequenceNum, IDNum, ItemID, RefNum, Amount, TransDate, DateSettled, UserID) VALUES (1, '26030003B', 'D1001', 'PF-0001', 300, '2026-12-14 10:15:00.000', '2026-12-15 10:15:00.000', '1001');
SELECT setval(pg_get_serial_sequence('radiology.tbradmanualbill', 'sequencenum'), 1);
