-- The rows every Furrowbook database starts with. Ids are given explicitly: the client fixes
-- category 3 as fertiliser and 4 as weed, pest and disease, and a consultant's price list is
-- fixed on the fourth category.

INSERT INTO ExpCategory (ExpCatID, ExpCatName) VALUES
    (1, 'Seed'),
    (2, 'Cultivation'),
    (3, 'Fertiliser'),
    (4, 'Weed, Pest and Disease'),
    (5, 'Harvest'),
    (6, 'Freight'),
    (7, 'Levies'),
    (8, 'Insurance'),
    (9, 'Other');

INSERT INTO Year (YearId, HarvestYear) VALUES
    (1, '2000-01'),
    (2, '2001-02'),
    (3, '2002-03'),
    (4, '2003-04'),
    (5, '2004-05'),
    (6, '2005-06'),
    (7, '2006-07'),
    (8, '2007-08'),
    (9, '2008-09'),
    (10, '2009-10'),
    (11, '2010-11'),
    (12, '2011-12'),
    (13, '2012-13'),
    (14, '2013-14'),
    (15, '2014-15'),
    (16, '2015-16'),
    (17, '2016-17'),
    (18, '2017-18'),
    (19, '2018-19'),
    (20, '2019-20'),
    (21, '2020-21'),
    (22, '2021-22'),
    (23, '2022-23'),
    (24, '2023-24'),
    (25, '2024-25'),
    (26, '2025-26'),
    (27, '2026-27'),
    (28, '2027-28'),
    (29, '2028-29'),
    (30, '2029-30'),
    (31, '2030-31'),
    (32, '2031-32'),
    (33, '2032-33'),
    (34, '2033-34'),
    (35, '2034-35'),
    (36, '2035-36');

INSERT INTO version (VersionNo) VALUES ('2.5.3.0');
