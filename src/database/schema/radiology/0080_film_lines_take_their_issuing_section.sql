-- A film stock line written before lines named their section, naming a
-- request whose number two sections hold on the line's charge slip, was
-- counted for each of them. Such a line takes the section it was issued in
-- where that can be told: the one section of those whose film master holds the
-- line's film, else the one whose stock location is the line's. A line neither
-- tells keeps no section, and the films-issued reading counts it once among
-- the requests of that number.
UPDATE inventory.tbInvStockCard SET RevenueID = COALESCE(
    (SELECT CASE WHEN COUNT(DISTINCT r.RevenueID) = 1 THEN MIN(r.RevenueID) END
       FROM radiology.tbRadiologyRequests r
      WHERE r.RequestNum = TRIM(tbInvStockCard.RequestNum)
        AND TRIM(r.RefNum) = TRIM(tbInvStockCard.RefNum)
        AND EXISTS (SELECT 1 FROM radiology.tbBuildFilms f
                     LEFT JOIN radiology.tbRadiologyRevenues v ON v.RevenueID = r.RevenueID
                     WHERE TRIM(f.Code) = TRIM(tbInvStockCard.ItemID)
                       AND (TRIM(f.revenue) = TRIM(r.RevenueID)
                            OR TRIM(f.GType) = CAST(v.Gtype AS VARCHAR(10))))),
    RevenueID)
 WHERE TransType IN ('CS', 'CC') AND COALESCE(TRIM(RequestNum), '') <> ''
   AND COALESCE(TRIM(RevenueID), '') = '';

UPDATE inventory.tbInvStockCard SET RevenueID = COALESCE(
    (SELECT CASE WHEN COUNT(DISTINCT r.RevenueID) = 1 THEN MIN(r.RevenueID) END
       FROM radiology.tbRadiologyRequests r
       JOIN radiology.tbRadiologyRevenues v ON v.RevenueID = r.RevenueID
      WHERE r.RequestNum = TRIM(tbInvStockCard.RequestNum)
        AND TRIM(r.RefNum) = TRIM(tbInvStockCard.RefNum)
        AND TRIM(v.LocationID) = TRIM(tbInvStockCard.LocationID)),
    RevenueID)
 WHERE TransType IN ('CS', 'CC') AND COALESCE(TRIM(RequestNum), '') <> ''
   AND COALESCE(TRIM(RevenueID), '') = '';
