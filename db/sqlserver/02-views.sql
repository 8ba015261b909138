-- Furrowbook on SQL Server: the five report views (needs SQL Server 2016 SP1 or later for
-- CREATE OR ALTER). Run after 01-schema.sql; running it again replaces the views.
--
-- Rules shared by the views (the embedded database's views follow the same ones):
-- - A revenue or expense line counts for a crop when its CropId, PaddockId and YearId all
--   match the crop, exactly as the Revenue and Expenses tabs select and total the lines.
-- - Each table is summed in its own sub-query; joining revenue lines to expense lines
--   directly would multiply one by the other.
-- - Per-hectare figures divide by the crop's own CropSize, never the field's size; a crop of
--   size 0 gives NULL, not a division error. They are rounded to four decimals like money and
--   then to the cent, an exact half away from zero, as the reports print them; Gross Margin is
--   the difference of the two figures, so that a printed row adds up.
-- - The crop summary counts each crop's own area once per product, however many lines of that
--   product the crop has and whatever areas the lines give.

:on error exit
SET NOCOUNT ON;
SET ANSI_NULLS ON;
SET QUOTED_IDENTIFIER ON;
GO

USE furrowbook_prod;
GO

-- One row per crop; a crop without lines shows 0.
CREATE OR ALTER VIEW agr.[Farm Summary]
AS
SELECT c.CropName,
       c.CropSize,
       p.PaddockName,
       p.PaddockSize,
       ha.SumOfRevCost,
       ha.SumOfExpCost,
       ha.SumOfRevCost - ha.SumOfExpCost AS [Gross Margin],
       c.YearId,
       p.FarmId,
       c.CropId
FROM agr.Crop AS c
    INNER JOIN agr.Paddock AS p ON p.PaddockId = c.PaddockId
    CROSS APPLY (SELECT COALESCE(SUM(r.Revenue), 0) AS Total
                 FROM agr.Revenue AS r
                 WHERE r.CropId = c.CropId AND r.PaddockId = c.PaddockId AND r.YearId = c.YearId) AS rev
    CROSS APPLY (SELECT COALESCE(SUM(e.Expenses), 0) AS Total
                 FROM agr.Expenses AS e
                 WHERE e.CropId = c.CropId AND e.PaddockId = c.PaddockId AND e.YearId = c.YearId) AS ex
    CROSS APPLY (SELECT ROUND(CAST(ROUND(CAST(rev.Total AS float) / NULLIF(c.CropSize, 0), 4) AS money), 2) AS SumOfRevCost,
                        ROUND(CAST(ROUND(CAST(ex.Total AS float) / NULLIF(c.CropSize, 0), 4) AS money), 2) AS SumOfExpCost) AS ha;
GO

-- The same figures as the farm summary, per crop of every season, with the season's name.
CREATE OR ALTER VIEW agr.[Field History]
AS
SELECT y.HarvestYear,
       p.PaddockName,
       p.PaddockSize,
       c.CropName,
       c.CropSize,
       CAST(ha.SumOfRevCost AS float) AS SumOfRevCost,
       CAST(ha.SumOfExpCost AS float) AS SumOfExpCost,
       CAST(ha.SumOfRevCost - ha.SumOfExpCost AS float) AS [Gross Margin],
       p.FarmId,
       c.PaddockId,
       c.YearId
FROM agr.Crop AS c
    INNER JOIN agr.Paddock AS p ON p.PaddockId = c.PaddockId
    INNER JOIN agr.[Year] AS y ON y.YearId = c.YearId
    CROSS APPLY (SELECT COALESCE(SUM(r.Revenue), 0) AS Total
                 FROM agr.Revenue AS r
                 WHERE r.CropId = c.CropId AND r.PaddockId = c.PaddockId AND r.YearId = c.YearId) AS rev
    CROSS APPLY (SELECT COALESCE(SUM(e.Expenses), 0) AS Total
                 FROM agr.Expenses AS e
                 WHERE e.CropId = c.CropId AND e.PaddockId = c.PaddockId AND e.YearId = c.YearId) AS ex
    CROSS APPLY (SELECT ROUND(CAST(ROUND(CAST(rev.Total AS float) / NULLIF(c.CropSize, 0), 4) AS money), 2) AS SumOfRevCost,
                        ROUND(CAST(ROUND(CAST(ex.Total AS float) / NULLIF(c.CropSize, 0), 4) AS money), 2) AS SumOfExpCost) AS ha;
GO

-- One row per revenue line, with its season, field and crop area.
CREATE OR ALTER VIEW agr.[Output Field History]
AS
SELECT y.HarvestYear,
       y.YearId,
       p.PaddockName,
       r.RevPadSize,
       r.RevQuantity,
       r.RevName,
       r.RevYield,
       p.FarmId,
       r.PaddockId,
       c.CropSize,
       r.CropId
FROM agr.Revenue AS r
    INNER JOIN agr.Crop AS c ON c.CropId = r.CropId AND c.PaddockId = r.PaddockId AND c.YearId = r.YearId
    INNER JOIN agr.Paddock AS p ON p.PaddockId = r.PaddockId
    INNER JOIN agr.[Year] AS y ON y.YearId = r.YearId;
GO

-- Per season, business and product (revenue name, compared without regard to case): first
-- one row per crop and product, then their sums, so that a crop's area counts once.
CREATE OR ALTER VIEW agr.[Crop Summary]
AS
SELECT pc.RevName,
       SUM(pc.CropSize) AS TotalCropArea,
       SUM(pc.Quantity) / NULLIF(SUM(pc.CropSize), 0) AS CropYield,
       SUM(pc.Quantity) AS TotalQuantity,
       CAST(SUM(pc.Revenue) AS float) / NULLIF(SUM(pc.Quantity), 0) AS AveRevPerQuantity,
       SUM(pc.Revenue) AS TotalRevenue,
       pc.BusId,
       y.HarvestYear,
       y.YearId
FROM (SELECT r.RevName,
             c.CropId,
             c.CropSize,
             f.BusId,
             c.YearId,
             SUM(r.RevQuantity) AS Quantity,
             SUM(r.Revenue) AS Revenue
      FROM agr.Revenue AS r
          INNER JOIN agr.Crop AS c ON c.CropId = r.CropId AND c.PaddockId = r.PaddockId AND c.YearId = r.YearId
          INNER JOIN agr.Paddock AS p ON p.PaddockId = c.PaddockId
          INNER JOIN agr.Farm AS f ON f.FarmId = p.FarmId
      GROUP BY r.RevName, c.CropId, c.CropSize, f.BusId, c.YearId) AS pc
    INNER JOIN agr.[Year] AS y ON y.YearId = pc.YearId
GROUP BY pc.RevName, pc.BusId, y.YearId, y.HarvestYear;
GO

-- Per season in which the business has a crop: its total revenue and expenses, each 0 when
-- the season has no lines of that kind.
CREATE OR ALTER VIEW agr.[Business Summary]
AS
SELECT y.HarvestYear,
       k.BusId AS RevBusId,
       k.BusId AS ExpBusId,
       rev.Total AS [Total Revenue],
       ex.Total AS [Total Expenses],
       rev.Total - ex.Total AS [Gross Profit]
FROM (SELECT DISTINCT c.YearId, f.BusId
      FROM agr.Crop AS c
          INNER JOIN agr.Paddock AS p ON p.PaddockId = c.PaddockId
          INNER JOIN agr.Farm AS f ON f.FarmId = p.FarmId) AS k
    INNER JOIN agr.[Year] AS y ON y.YearId = k.YearId
    CROSS APPLY (SELECT COALESCE(SUM(r.Revenue), 0) AS Total
                 FROM agr.Revenue AS r
                     INNER JOIN agr.Crop AS c ON c.CropId = r.CropId AND c.PaddockId = r.PaddockId AND c.YearId = r.YearId
                     INNER JOIN agr.Paddock AS p ON p.PaddockId = c.PaddockId
                     INNER JOIN agr.Farm AS f ON f.FarmId = p.FarmId
                 WHERE f.BusId = k.BusId AND c.YearId = k.YearId) AS rev
    CROSS APPLY (SELECT COALESCE(SUM(e.Expenses), 0) AS Total
                 FROM agr.Expenses AS e
                     INNER JOIN agr.Crop AS c ON c.CropId = e.CropId AND c.PaddockId = e.PaddockId AND c.YearId = e.YearId
                     INNER JOIN agr.Paddock AS p ON p.PaddockId = c.PaddockId
                     INNER JOIN agr.Farm AS f ON f.FarmId = p.FarmId
                 WHERE f.BusId = k.BusId AND c.YearId = k.YearId) AS ex;
GO
