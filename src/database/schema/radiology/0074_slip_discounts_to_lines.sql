-- A discount saved before each line kept its own was its slip's. Each such
-- slip's discount (its rows without a request, summed) goes to the slip's
-- standing exam lines in the order they were posted, each line up to its
-- charge, as a row of the line's own; what the exams cannot take stays with
-- the slip. A slip whose rows sum to nothing or less, or that has no standing
-- exam line, keeps its rows as they are.
CREATE TEMPORARY TABLE ris_slip_discounts AS
SELECT TRIM(RevenueID) AS RevenueID, TRIM(RefNum) AS RefNum, SUM(Amount) AS Amount,
       MIN(DiscountID) AS FirstID, MAX(DiscountID) AS LastID
  FROM radiology.tbRadioDiscounts
 WHERE COALESCE(TRIM(RequestNum), '') = ''
 GROUP BY TRIM(RevenueID), TRIM(RefNum)
HAVING SUM(Amount) > 0;

CREATE TEMPORARY TABLE ris_line_discounts AS
SELECT s.FirstID, l.RequestNum,
       CASE WHEN s.Amount - COALESCE(l.Before, 0) < l.Amount
            THEN s.Amount - COALESCE(l.Before, 0) ELSE l.Amount END AS Amount
  FROM ris_slip_discounts s
  JOIN (SELECT b.RevenueID, b.RefNum, b.RequestNum, b.Amount,
               SUM(b.Amount) OVER (PARTITION BY b.RevenueID, b.RefNum
                                   ORDER BY b.TransDate, b.BillID
                                   ROWS BETWEEN UNBOUNDED PRECEDING AND 1 PRECEDING) AS Before
          FROM (SELECT TRIM(RevenueID) AS RevenueID, TRIM(RefNum) AS RefNum, TRIM(RequestNum) AS RequestNum,
                       Amount, TransDate, BillID
                  FROM billing.tbBillOPDailyOut
                 WHERE TRIM(ChargeKind) = 'E' AND COALESCE(TRIM(RecordStatus), '') <> 'C'
                   AND COALESCE(TRIM(RequestNum), '') <> '' AND Amount > 0
                UNION ALL
                SELECT TRIM(RevenueID), TRIM(RefNum), TRIM(RequestNum), Amount, TransDate, BillID
                  FROM billing.tbBillDailyBill
                 WHERE TRIM(ChargeKind) = 'E' AND COALESCE(TRIM(RecordStatus), '') <> 'C'
                   AND COALESCE(TRIM(RequestNum), '') <> '' AND Amount > 0) b) l
    ON l.RevenueID = s.RevenueID AND l.RefNum = s.RefNum
 WHERE s.Amount - COALESCE(l.Before, 0) > 0;

INSERT INTO radiology.tbRadioDiscounts (IdNum, HospNum, DiscType, RevenueID, RefNum, Amount, UserID,
                                        TransDate, RequestNum)
SELECT d.IdNum, d.HospNum, d.DiscType, d.RevenueID, d.RefNum, ROUND(m.Amount, 4), d.UserID,
       d.TransDate, m.RequestNum
  FROM ris_line_discounts m
  JOIN radiology.tbRadioDiscounts d ON d.DiscountID = m.FirstID;

INSERT INTO radiology.tbRadioDiscounts (IdNum, HospNum, DiscType, RevenueID, RefNum, Amount, UserID,
                                        TransDate)
SELECT d.IdNum, d.HospNum, d.DiscType, d.RevenueID, d.RefNum,
       ROUND(s.Amount - (SELECT SUM(m.Amount) FROM ris_line_discounts m WHERE m.FirstID = s.FirstID), 4),
       d.UserID, d.TransDate
  FROM ris_slip_discounts s
  JOIN radiology.tbRadioDiscounts d ON d.DiscountID = s.FirstID
 WHERE s.Amount > (SELECT COALESCE(SUM(m.Amount), s.Amount) FROM ris_line_discounts m
                    WHERE m.FirstID = s.FirstID);

DELETE FROM radiology.tbRadioDiscounts
 WHERE COALESCE(TRIM(RequestNum), '') = ''
   AND DiscountID <= (SELECT COALESCE(MAX(LastID), 0) FROM ris_slip_discounts)
   AND EXISTS (SELECT 1 FROM ris_slip_discounts s
                WHERE s.RevenueID = TRIM(radiology.tbRadioDiscounts.RevenueID)
                  AND s.RefNum = TRIM(radiology.tbRadioDiscounts.RefNum)
                  AND EXISTS (SELECT 1 FROM ris_line_discounts m WHERE m.FirstID = s.FirstID));

DROP TABLE ris_line_discounts;
DROP TABLE ris_slip_discounts;
