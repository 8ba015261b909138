-- The five report views of the embedded database; they give the same figures as the server's.
--
-- - A revenue or expense line counts for a crop when its CropId, PaddockId and YearId all
--   match the crop, exactly as the Revenue and Expenses tabs select and total the lines.
-- - Each table is summed in its own sub-query; joining revenue lines to expense lines
--   directly would multiply one by the other.
-- - Per-hectare figures divide by the crop's own CropSize, never the field's size, and are
--   rounded to four decimals like money; a crop of size 0 gives NULL, not a division error.
--   Gross Margin is the difference of the two rounded figures, so the report's columns agree.
-- - Money sums are rounded to four decimals, which the sum of stored REALs may miss by a hair.

-- One row per crop; a crop without lines shows 0.
CREATE VIEW "Farm Summary" AS
SELECT CropName,
       CropSize,
       PaddockName,
       PaddockSize,
       SumOfRevCost,
       SumOfExpCost,
       ROUND(SumOfRevCost - SumOfExpCost, 4) AS "Gross Margin",
       YearId,
       FarmId,
       CropId
FROM (SELECT c.CropName AS CropName,
             c.CropSize AS CropSize,
             p.PaddockName AS PaddockName,
             p.PaddockSize AS PaddockSize,
             ROUND(CAST(COALESCE((SELECT SUM(r.Revenue)
                                  FROM Revenue AS r
                                  WHERE r.CropId = c.CropId AND r.PaddockId = c.PaddockId
                                    AND r.YearId = c.YearId), 0) AS REAL)
                   / NULLIF(c.CropSize, 0), 4) AS SumOfRevCost,
             ROUND(CAST(COALESCE((SELECT SUM(e.Expenses)
                                  FROM Expenses AS e
                                  WHERE e.CropId = c.CropId AND e.PaddockId = c.PaddockId
                                    AND e.YearId = c.YearId), 0) AS REAL)
                   / NULLIF(c.CropSize, 0), 4) AS SumOfExpCost,
             c.YearId AS YearId,
             p.FarmId AS FarmId,
             c.CropId AS CropId
      FROM Crop AS c
          INNER JOIN Paddock AS p ON p.PaddockId = c.PaddockId);

-- The same figures as the farm summary, per crop of every season, with the season's name.
CREATE VIEW "Field History" AS
SELECT HarvestYear,
       PaddockName,
       PaddockSize,
       CropName,
       CropSize,
       SumOfRevCost,
       SumOfExpCost,
       ROUND(SumOfRevCost - SumOfExpCost, 4) AS "Gross Margin",
       FarmId,
       PaddockId,
       YearId
FROM (SELECT y.HarvestYear AS HarvestYear,
             p.PaddockName AS PaddockName,
             p.PaddockSize AS PaddockSize,
             c.CropName AS CropName,
             c.CropSize AS CropSize,
             ROUND(CAST(COALESCE((SELECT SUM(r.Revenue)
                                  FROM Revenue AS r
                                  WHERE r.CropId = c.CropId AND r.PaddockId = c.PaddockId
                                    AND r.YearId = c.YearId), 0) AS REAL)
                   / NULLIF(c.CropSize, 0), 4) AS SumOfRevCost,
             ROUND(CAST(COALESCE((SELECT SUM(e.Expenses)
                                  FROM Expenses AS e
                                  WHERE e.CropId = c.CropId AND e.PaddockId = c.PaddockId
                                    AND e.YearId = c.YearId), 0) AS REAL)
                   / NULLIF(c.CropSize, 0), 4) AS SumOfExpCost,
             p.FarmId AS FarmId,
             c.PaddockId AS PaddockId,
             c.YearId AS YearId
      FROM Crop AS c
          INNER JOIN Paddock AS p ON p.PaddockId = c.PaddockId
          INNER JOIN Year AS y ON y.YearId = c.YearId);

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

-- Per season, business and product (revenue name, compared without regard to case).
CREATE VIEW "Crop Summary" AS
SELECT r.RevName AS RevName,
       SUM(r.RevPadSize) AS TotalCropArea,
       SUM(r.RevQuantity) / NULLIF(SUM(r.RevPadSize), 0) AS CropYield,
       SUM(r.RevQuantity) AS TotalQuantity,
       CAST(SUM(r.Revenue) AS REAL) / NULLIF(SUM(r.RevQuantity), 0) AS AveRevPerQuantity,
       ROUND(SUM(r.Revenue), 4) AS TotalRevenue,
       f.BusId AS BusId,
       y.HarvestYear AS HarvestYear,
       y.YearId AS YearId
FROM Revenue AS r
    INNER JOIN Crop AS c ON c.CropId = r.CropId AND c.PaddockId = r.PaddockId AND c.YearId = r.YearId
    INNER JOIN Paddock AS p ON p.PaddockId = c.PaddockId
    INNER JOIN Farm AS f ON f.FarmId = p.FarmId
    INNER JOIN Year AS y ON y.YearId = c.YearId
GROUP BY r.RevName, f.BusId, y.YearId, y.HarvestYear;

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
