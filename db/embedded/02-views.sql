-- The five report views of the embedded database; they give the same figures as the server's.
--
-- - A revenue or expense line counts for a crop when its CropId, PaddockId and YearId all
--   match the crop, exactly as the Revenue and Expenses tabs select and total the lines.
-- - Each table is summed in its own sub-query; joining revenue lines to expense lines
--   directly would multiply one by the other.
-- - Per-hectare figures divide by the crop's own CropSize, never the field's size; a crop of
--   size 0 gives NULL, not a division error. They are rounded to four decimals like money and
--   then to the cent, an exact half away from zero, as the reports print them; Gross Margin is
--   the difference of the two figures in cents, so that a printed row adds up. The rounding
--   works on whole ten-thousandths and cents, which a REAL cannot hold exactly as a fraction.
-- - Money sums are rounded to four decimals, which the sum of stored REALs may miss by a hair.
-- - The crop summary counts each crop's own area once per product, however many lines of that
--   product the crop has and whatever areas the lines give.

-- One row per crop; a crop without lines shows 0.
CREATE VIEW "Farm Summary" AS
SELECT CropName,
       CropSize,
       PaddockName,
       PaddockSize,
       RevCents / 100.0 AS SumOfRevCost,
       ExpCents / 100.0 AS SumOfExpCost,
       (RevCents - ExpCents) / 100.0 AS "Gross Margin",
       YearId,
       FarmId,
       CropId
FROM (SELECT CropName,
             CropSize,
             PaddockName,
             PaddockSize,
             CASE WHEN RevUnits < 0 THEN -((50 - RevUnits) / 100) ELSE (RevUnits + 50) / 100 END AS RevCents,
             CASE WHEN ExpUnits < 0 THEN -((50 - ExpUnits) / 100) ELSE (ExpUnits + 50) / 100 END AS ExpCents,
             YearId,
             FarmId,
             CropId
      FROM (SELECT c.CropName AS CropName,
                   c.CropSize AS CropSize,
                   p.PaddockName AS PaddockName,
                   p.PaddockSize AS PaddockSize,
                   CAST(ROUND(CAST(COALESCE((SELECT SUM(r.Revenue)
                                             FROM Revenue AS r
                                             WHERE r.CropId = c.CropId AND r.PaddockId = c.PaddockId
                                               AND r.YearId = c.YearId), 0) AS REAL)
                              / NULLIF(c.CropSize, 0) * 10000) AS INTEGER) AS RevUnits,
                   CAST(ROUND(CAST(COALESCE((SELECT SUM(e.Expenses)
                                             FROM Expenses AS e
                                             WHERE e.CropId = c.CropId AND e.PaddockId = c.PaddockId
                                               AND e.YearId = c.YearId), 0) AS REAL)
                              / NULLIF(c.CropSize, 0) * 10000) AS INTEGER) AS ExpUnits,
                   c.YearId AS YearId,
                   p.FarmId AS FarmId,
                   c.CropId AS CropId
            FROM Crop AS c
                INNER JOIN Paddock AS p ON p.PaddockId = c.PaddockId));

-- The same figures as the farm summary, per crop of every season, with the season's name.
CREATE VIEW "Field History" AS
SELECT HarvestYear,
       PaddockName,
       PaddockSize,
       CropName,
       CropSize,
       RevCents / 100.0 AS SumOfRevCost,
       ExpCents / 100.0 AS SumOfExpCost,
       (RevCents - ExpCents) / 100.0 AS "Gross Margin",
       FarmId,
       PaddockId,
       YearId
FROM (SELECT HarvestYear,
             PaddockName,
             PaddockSize,
             CropName,
             CropSize,
             CASE WHEN RevUnits < 0 THEN -((50 - RevUnits) / 100) ELSE (RevUnits + 50) / 100 END AS RevCents,
             CASE WHEN ExpUnits < 0 THEN -((50 - ExpUnits) / 100) ELSE (ExpUnits + 50) / 100 END AS ExpCents,
             FarmId,
             PaddockId,
             YearId
      FROM (SELECT y.HarvestYear AS HarvestYear,
                   p.PaddockName AS PaddockName,
                   p.PaddockSize AS PaddockSize,
                   c.CropName AS CropName,
                   c.CropSize AS CropSize,
                   CAST(ROUND(CAST(COALESCE((SELECT SUM(r.Revenue)
                                             FROM Revenue AS r
                                             WHERE r.CropId = c.CropId AND r.PaddockId = c.PaddockId
                                               AND r.YearId = c.YearId), 0) AS REAL)
                              / NULLIF(c.CropSize, 0) * 10000) AS INTEGER) AS RevUnits,
                   CAST(ROUND(CAST(COALESCE((SELECT SUM(e.Expenses)
                                             FROM Expenses AS e
                                             WHERE e.CropId = c.CropId AND e.PaddockId = c.PaddockId
                                               AND e.YearId = c.YearId), 0) AS REAL)
                              / NULLIF(c.CropSize, 0) * 10000) AS INTEGER) AS ExpUnits,
                   p.FarmId AS FarmId,
                   c.PaddockId AS PaddockId,
                   c.YearId AS YearId
            FROM Crop AS c
                INNER JOIN Paddock AS p ON p.PaddockId = c.PaddockId
                INNER JOIN Year AS y ON y.YearId = c.YearId));

-- One row per revenue line, with its season, field and crop area.
CREATE VIEW "Output Field History" AS
SELECT y.HarvestYear AS HarvestYear,
       y.YearId AS YearId,
       p.PaddockName AS PaddockName,
       r.RevPadSize AS RevPadSize,
       r.RevQuantity AS RevQuantity,
       r.RevName AS RevName,
       r.RevYield AS RevYield,
       p.FarmId AS FarmId,
       r.PaddockId AS PaddockId,
       c.CropSize AS CropSize,
       r.CropId AS CropId
FROM Revenue AS r
    INNER JOIN Crop AS c ON c.CropId = r.CropId AND c.PaddockId = r.PaddockId AND c.YearId = r.YearId
    INNER JOIN Paddock AS p ON p.PaddockId = r.PaddockId
    INNER JOIN Year AS y ON y.YearId = r.YearId;

-- Per season, business and product (revenue name, compared without regard to case): first
-- one row per crop and product, then their sums, so that a crop's area counts once.
CREATE VIEW "Crop Summary" AS
SELECT pc.RevName AS RevName,
       SUM(pc.CropSize) AS TotalCropArea,
       SUM(pc.Quantity) / NULLIF(SUM(pc.CropSize), 0) AS CropYield,
       SUM(pc.Quantity) AS TotalQuantity,
       CAST(SUM(pc.Revenue) AS REAL) / NULLIF(SUM(pc.Quantity), 0) AS AveRevPerQuantity,
       ROUND(SUM(pc.Revenue), 4) AS TotalRevenue,
       pc.BusId AS BusId,
       y.HarvestYear AS HarvestYear,
       y.YearId AS YearId
FROM (SELECT r.RevName AS RevName,
             c.CropId AS CropId,
             c.CropSize AS CropSize,
             f.BusId AS BusId,
             c.YearId AS YearId,
             SUM(r.RevQuantity) AS Quantity,
             SUM(r.Revenue) AS Revenue
      FROM Revenue AS r
          INNER JOIN Crop AS c ON c.CropId = r.CropId AND c.PaddockId = r.PaddockId AND c.YearId = r.YearId
          INNER JOIN Paddock AS p ON p.PaddockId = c.PaddockId
          INNER JOIN Farm AS f ON f.FarmId = p.FarmId
      GROUP BY r.RevName, c.CropId, c.CropSize, f.BusId, c.YearId) AS pc
    INNER JOIN Year AS y ON y.YearId = pc.YearId
GROUP BY pc.RevName COLLATE NOCASE, pc.BusId, y.YearId, y.HarvestYear;

-- Per season in which the business has a crop: its total revenue and expenses, each 0 when
-- the season has no lines of that kind.
CREATE VIEW "Business Summary" AS
SELECT HarvestYear,
       BusId AS RevBusId,
       BusId AS ExpBusId,
       TotalRevenue AS "Total Revenue",
       TotalExpenses AS "Total Expenses",
       ROUND(TotalRevenue - TotalExpenses, 4) AS "Gross Profit"
FROM (SELECT y.HarvestYear AS HarvestYear,
             k.BusId AS BusId,
             ROUND(COALESCE((SELECT SUM(r.Revenue)
                             FROM Revenue AS r
                                 INNER JOIN Crop AS c ON c.CropId = r.CropId
                                     AND c.PaddockId = r.PaddockId AND c.YearId = r.YearId
                                 INNER JOIN Paddock AS p ON p.PaddockId = c.PaddockId
                                 INNER JOIN Farm AS f ON f.FarmId = p.FarmId
                             WHERE f.BusId = k.BusId AND c.YearId = k.YearId), 0), 4) AS TotalRevenue,
             ROUND(COALESCE((SELECT SUM(e.Expenses)
                             FROM Expenses AS e
                                 INNER JOIN Crop AS c ON c.CropId = e.CropId
                                     AND c.PaddockId = e.PaddockId AND c.YearId = e.YearId
                                 INNER JOIN Paddock AS p ON p.PaddockId = c.PaddockId
                                 INNER JOIN Farm AS f ON f.FarmId = p.FarmId
                             WHERE f.BusId = k.BusId AND c.YearId = k.YearId), 0), 4) AS TotalExpenses
      FROM (SELECT DISTINCT c.YearId AS YearId, f.BusId AS BusId
            FROM Crop AS c
                INNER JOIN Paddock AS p ON p.PaddockId = c.PaddockId
                INNER JOIN Farm AS f ON f.FarmId = p.FarmId) AS k
          INNER JOIN Year AS y ON y.YearId = k.YearId);
