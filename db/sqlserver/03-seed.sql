-- Furrowbook on SQL Server: the rows every database starts with. Run once, after 01-schema.sql.
-- Ids are given explicitly: the client fixes category 3 as fertiliser and 4 as weed, pest and
-- disease, and a consultant's price list is fixed on the fourth category.

:on error exit
SET NOCOUNT ON;
SET ANSI_NULLS ON;
SET QUOTED_IDENTIFIER ON;
GO

USE furrowbook_prod;
GO

SET XACT_ABORT ON;
BEGIN TRANSACTION;

SET IDENTITY_INSERT agr.ExpCategory ON;
INSERT INTO agr.ExpCategory (ExpCatID, ExpCatName) VALUES
    (1, N'Seed'),
    (2, N'Cultivation'),
    (3, N'Fertiliser'),
    (4, N'Weed, Pest and Disease'),
    (5, N'Harvest'),
    (6, N'Freight'),
    (7, N'Levies'),
    (8, N'Insurance'),
    (9, N'Other');
SET IDENTITY_INSERT agr.ExpCategory OFF;

SET IDENTITY_INSERT agr.[Year] ON;
INSERT INTO agr.[Year] (YearId, HarvestYear) VALUES
    (1, N'2000-01'),
    (2, N'2001-02'),
    (3, N'2002-03'),
    (4, N'2003-04'),
    (5, N'2004-05'),
    (6, N'2005-06'),
    (7, N'2006-07'),
    (8, N'2007-08'),
    (9, N'2008-09'),
    (10, N'2009-10'),
    (11, N'2010-11'),
    (12, N'2011-12'),
    (13, N'2012-13'),
    (14, N'2013-14'),
    (15, N'2014-15'),
    (16, N'2015-16'),
    (17, N'2016-17'),
    (18, N'2017-18'),
    (19, N'2018-19'),
    (20, N'2019-20'),
    (21, N'2020-21'),
    (22, N'2021-22'),
    (23, N'2022-23'),
    (24, N'2023-24'),
    (25, N'2024-25'),
    (26, N'2025-26'),
    (27, N'2026-27'),
    (28, N'2027-28'),
    (29, N'2028-29'),
    (30, N'2029-30'),
    (31, N'2030-31'),
    (32, N'2031-32'),
    (33, N'2032-33'),
    (34, N'2033-34'),
    (35, N'2034-35'),
    (36, N'2035-36');
SET IDENTITY_INSERT agr.[Year] OFF;

INSERT INTO agr.version (VersionNo) VALUES ('2.5.3.0');

COMMIT TRANSACTION;
GO
