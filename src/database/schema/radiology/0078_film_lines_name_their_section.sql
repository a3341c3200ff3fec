-- Film stock lines named their request but not its section, and two sections
-- can hold requests of the same number: what the stock card issued to one was
-- counted for the other too. Each line that names a request now names its
-- section as well; a line written before takes the section of the request of
-- its number on its charge slip, where exactly one section holds such a
-- request (otherwise it stays a line of its slip that names no section).
UPDATE inventory.tbInvStockCard SET RevenueID =
    (SELECT MIN(r.RevenueID) FROM radiology.tbRadiologyRequests r
      WHERE r.RequestNum = TRIM(tbInvStockCard.RequestNum)
        AND TRIM(r.RefNum) = TRIM(tbInvStockCard.RefNum))
 WHERE TransType IN ('CS', 'CC') AND COALESCE(TRIM(RequestNum), '') <> ''
   AND COALESCE(TRIM(RevenueID), '') = ''
   AND (SELECT COUNT(DISTINCT r.RevenueID) FROM radiology.tbRadiologyRequests r
         WHERE r.RequestNum = TRIM(tbInvStockCard.RequestNum)
           AND TRIM(r.RefNum) = TRIM(tbInvStockCard.RefNum)) = 1;
