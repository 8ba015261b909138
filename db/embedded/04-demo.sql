-- The demonstration business of the account "trial": two farms, six fields, crops in 2007-08
-- (YearId 8) and 2008-09 (YearId 9), their revenue and expense lines, a price list, and spray
-- and fertiliser diaries. The expense lines that the dated diary rows imply are here too, as the
-- diaries would have written them (category 4 for sprays, 3 for fertiliser). Every figure
-- follows the line rules with money rounded to four decimals:
--   revenue:  RevQuantity = RevPadSize x RevYield, Revenue = UnitCost x RevQuantity,
--             RevCost = UnitCost x RevYield
--   expenses and diaries: cost per ha = UnitCost x quantity (rate), total = cost per ha x area
-- The login itself (EmbeddedLogin) is added by the program, which hashes its password.

INSERT INTO UserType (UserName, UserTypeId, UserType) VALUES ('trial', 1, 'grower');
INSERT INTO Business (BusId, BusName, BusComment) VALUES (1, 'Riverbend Grains', 'Demonstration business');
INSERT INTO Users (UserTypeId, BusId) VALUES (1, 1);

INSERT INTO Farm (FarmId, FarmName, FarmComment, BusId) VALUES
    (1, 'Home Block', 'House block on the river flats', 1),
    (2, 'Kellys', 'Leased from 2007', 1);

INSERT INTO Paddock (PaddockId, PaddockName, PaddockSize, FarmId) VALUES
    (1, 'River Flat', 12.5, 1),
    (2, 'Top Paddock', 40, 1),
    (3, 'Windmill', 33.2, 1),
    (4, 'Back Creek', 55, 2),
    (5, 'Kellys North', 48.4, 2),
    (6, 'Kellys South', 20, 2);

-- Back Creek carries two crops in 2007-08; Kellys South has a single crop, in 2008-09.
INSERT INTO Crop (CropId, CropName, YearId, PaddockId, CropSize) VALUES
    (1, 'Wheat', 8, 2, 40),
    (2, 'Canola', 8, 3, 33.2),
    (3, 'Oats', 8, 1, 12.5),
    (4, 'Barley', 8, 4, 30),
    (5, 'Lupins', 8, 4, 25),
    (6, 'Wheat', 8, 5, 48.4),
    (7, 'Barley', 9, 2, 40),
    (8, 'Wheat', 9, 3, 33.2),
    (9, 'Field Peas', 9, 1, 12.5),
    (10, 'Canola', 9, 4, 55),
    (11, 'Wheat', 9, 5, 48.4),
    (12, 'Oats', 9, 6, 20);

-- Kellys South's oats (crop 12) have no revenue yet.
INSERT INTO Revenue (RevenueId, RevName, RevQuantity, RevYield, UnitCost, Revenue, RevCost, PaddockId,
                     RevCatId, RevDate, RevPadSize, YearId, CropId) VALUES
    (1, 'Wheat APW', 84, 2.8, 285.5, 23982, 799.4, 2, NULL, '2007-12-10 00:00:00', 30, 8, 1),
    (2, 'Wheat ASW', 24, 2.4, 262, 6288, 628.8, 2, NULL, '2007-12-12 00:00:00', 10, 8, 1),
    (3, 'Canola', 48.14, 1.45, 512, 24647.68, 742.4, 3, NULL, '2007-11-28 00:00:00', 33.2, 8, 2),
    (4, 'Oats', 38.75, 3.1, 198, 7672.5, 613.8, 1, NULL, '2007-12-05 00:00:00', 12.5, 8, 3),
    (5, 'Barley Malt', 96, 3.2, 305.5, 29328, 977.6, 4, NULL, '2007-12-01 00:00:00', 30, 8, 4),
    (6, 'Lupins', 40, 1.6, 276, 11040, 441.6, 4, NULL, '2008-01-08 00:00:00', 25, 8, 5),
    (7, 'Wheat APW', 123.42, 2.55, 285.5, 35236.41, 728.025, 5, NULL, '2007-12-15 00:00:00', 48.4, 8, 6),
    (8, 'Barley Feed', 144, 3.6, 232, 33408, 835.2, 2, NULL, '2008-11-25 00:00:00', 40, 9, 7),
    (9, 'Wheat H2', 96.28, 2.9, 310.25, 29870.87, 899.725, 3, NULL, '2008-12-08 00:00:00', 33.2, 9, 8),
    (10, 'Field Peas', 23.75, 1.9, 335, 7956.25, 636.5, 1, NULL, '2008-12-02 00:00:00', 12.5, 9, 9),
    (11, 'Canola', 71.5, 1.3, 545, 38967.5, 708.5, 4, NULL, '2008-11-20 00:00:00', 55, 9, 10),
    (12, 'Wheat APW', 147.62, 3.05, 268.75, 39672.875, 819.6875, 5, NULL, '2008-12-18 00:00:00', 48.4, 9, 11);

INSERT INTO StoredCosts (StoredCostsId, ExpName, StoredCostsDate, UnitCost, ExpCatID, BusId) VALUES
    (1, 'Wheat', '2007-04-02 00:00:00', 0.42, 1, 1),
    (2, 'Barley', '2007-04-02 00:00:00', 0.38, 1, 1),
    (3, 'Canola', '2007-04-02 00:00:00', 12.5, 1, 1),
    (4, 'Lupins', '2007-04-02 00:00:00', 0.45, 1, 1),
    (5, 'Oats', '2007-04-02 00:00:00', 0.3, 1, 1),
    (6, 'Field Peas', '2008-04-01 00:00:00', 0.52, 1, 1),
    (7, 'Sowing', '2007-04-02 00:00:00', 28, 2, 1),
    (8, 'Sowing', '2008-04-01 00:00:00', 30, 2, 1),
    (9, 'Rolling', '2007-04-02 00:00:00', 9.5, 2, 1),
    (10, 'MAP', '2007-04-02 00:00:00', 0.78, 3, 1),
    (11, 'MAP', '2008-04-01 00:00:00', 0.85, 3, 1),
    (12, 'DAP', '2007-04-02 00:00:00', 0.8, 3, 1),
    (13, 'DAP', '2008-04-01 00:00:00', 0.88, 3, 1),
    (14, 'Urea', '2007-04-02 00:00:00', 0.62, 3, 1),
    (15, 'Urea', '2008-04-01 00:00:00', 0.68, 3, 1),
    (16, 'Super', '2007-04-02 00:00:00', 0.35, 3, 1),
    (17, 'Glyphosate', '2007-04-02 00:00:00', 6.5, 4, 1),
    (18, 'Glyphosate', '2008-04-01 00:00:00', 7.2, 4, 1),
    (19, 'Paraquat', '2007-04-02 00:00:00', 7.4, 4, 1),
    (20, 'MCPA', '2007-04-02 00:00:00', 9.8, 4, 1),
    (21, 'MCPA', '2008-04-01 00:00:00', 10.2, 4, 1),
    (22, 'Clethodim', '2007-04-02 00:00:00', 18.6, 4, 1),
    (23, 'Dimethoate', '2007-04-02 00:00:00', 11.2, 4, 1),
    (24, 'Simazine', '2008-04-01 00:00:00', 5.6, 4, 1),
    (25, 'Harvesting', '2007-04-02 00:00:00', 55, 5, 1),
    (26, 'Harvesting', '2008-04-01 00:00:00', 58, 5, 1),
    (27, 'Windrowing', '2007-04-02 00:00:00', 25, 5, 1),
    (28, 'Cartage', '2007-04-02 00:00:00', 14.5, 6, 1),
    (29, 'Grain levy', '2007-04-02 00:00:00', 2.85, 7, 1),
    (30, 'Hail cover', '2007-04-02 00:00:00', 12.4, 8, 1),
    (31, 'Agronomy advice', '2007-04-02 00:00:00', 12, 9, 1),
    (32, 'Agronomy advice', '2008-04-01 00:00:00', 12.5, 9, 1),
    (33, 'Soil testing', '2007-04-02 00:00:00', 3.5, 9, 1);

-- Spray 10 is planned only: no sprayed date, so no expense line.
INSERT INTO Spray (SprayId, PaddockId, SprayVisitDate, SprayConsultant, SpraySprayedDate, SprayLoad,
                   SprayOperator, SprayName, SprayRate, SprayWaterRate, SprayArea, UnitCost, SprayCost,
                   SprayComments, SprayWeather, YearId, SprayExpense, CropId) VALUES
    (1, 2, '2007-05-02 00:00:00', 'A. Moreton', '2007-05-06 00:00:00', 1, 'Dale', 'Glyphosate', 1.2, 80, 40, 6.5, 7.8, 'Knockdown before sowing', 'Calm; 14C', 8, 312, 1),
    (2, 2, '2007-07-10 00:00:00', 'A. Moreton', '2007-07-14 00:00:00', 1, 'Dale', 'MCPA', 0.7, 100, 40, 9.8, 6.86, 'Broadleaf weeds', 'Light NE breeze', 8, 274.4, 1),
    (3, 3, '2007-06-15 00:00:00', 'A. Moreton', '2007-06-20 00:00:00', 1, 'Sam', 'Clethodim', 0.25, 80, 33.2, 18.6, 4.65, 'Ryegrass in crop', 'Overcast, 11C', 8, 154.38, 2),
    (4, 3, '2007-08-28 00:00:00', 'A. Moreton', '2007-09-02 00:00:00', 2, 'Sam', 'Dimethoate', 0.1, 100, 33.2, 11.2, 1.12, 'Aphids on edges', 'Calm, 16C', 8, 37.184, 2),
    (5, 4, '2007-05-08 00:00:00', 'A. Moreton', '2007-05-12 00:00:00', 1, 'Dale', 'Paraquat', 1.5, 80, 30, 7.4, 11.1, 'Knockdown', 'Calm, 12C', 8, 333, 4),
    (6, 5, '2007-05-11 00:00:00', 'A. Moreton', '2007-05-15 00:00:00', 1, 'Sam', 'Glyphosate', 1.5, 80, 48.4, 6.5, 9.75, 'Knockdown before sowing', 'Light SW breeze', 8, 471.9, 6),
    (7, 2, '2008-04-29 00:00:00', 'A. Moreton', '2008-05-03 00:00:00', 1, 'Dale', 'Glyphosate', 1.2, 80, 40, 7.2, 8.64, 'Knockdown before sowing', 'Calm, 15C', 9, 345.6, 7),
    (8, 3, '2008-07-18 00:00:00', 'A. Moreton', '2008-07-22 00:00:00', 1, 'Sam', 'MCPA', 0.7, 100, 33.2, 10.2, 7.14, 'Broadleaf weeds', 'Calm, 10C', 9, 237.048, 8),
    (9, 4, '2008-05-15 00:00:00', 'A. Moreton', '2008-05-20 00:00:00', 1, 'Dale', 'Simazine', 1.1, 80, 55, 5.6, 6.16, 'Pre-emergent', 'Overcast', 9, 338.8, 10),
    (10, 4, '2008-08-28 00:00:00', 'A. Moreton', NULL, 1, 'Dale', 'Dimethoate', 0.1, 100, 55, 11.2, 1.12, 'Planned: aphids if numbers rise', NULL, 9, 61.6, 10),
    (11, 5, '2008-05-06 00:00:00', 'A. Moreton', '2008-05-10 00:00:00', 1, 'Sam', 'Paraquat', 1.2, 80, 48.4, 7.4, 8.88, 'Knockdown', 'Light breeze', 9, 429.792, 11);

-- Fertiliser row 10 has no date yet, so no expense line.
INSERT INTO Fertilizer (FertId, PaddockId, FertDate, FertOperator, FertName, FertRate, FertArea, UnitCost,
                        FertComments, FertWeather, FertExpense, FertCost, YearId, CropId) VALUES
    (1, 2, '2007-05-18 00:00:00', 'Dale', 'MAP', 80, 40, 0.78, 'At sowing', 'Fine', 2496, 62.4, 8, 1),
    (2, 2, '2007-07-20 00:00:00', 'Dale', 'Urea', 60, 40, 0.62, 'Top-dress', 'Showers', 1488, 37.2, 8, 1),
    (3, 3, '2007-05-10 00:00:00', 'Sam', 'DAP', 90, 33.2, 0.8, 'At sowing', 'Fine', 2390.4, 72, 8, 2),
    (4, 1, '2007-05-20 00:00:00', 'Dale', 'Super', 120, 12.5, 0.35, 'Spread before sowing', 'Fine', 525, 42, 8, 3),
    (5, 4, '2007-05-25 00:00:00', 'Dale', 'MAP', 70, 30, 0.78, 'At sowing', 'Cloudy', 1638, 54.6, 8, 4),
    (6, 5, '2007-05-28 00:00:00', 'Sam', 'MAP', 75, 48.4, 0.78, 'At sowing', 'Fine', 2831.4, 58.5, 8, 6),
    (7, 2, '2008-05-08 00:00:00', 'Dale', 'MAP', 80, 40, 0.85, 'At sowing', 'Fine', 2720, 68, 9, 7),
    (8, 3, '2008-05-14 00:00:00', 'Sam', 'DAP', 85, 33.2, 0.88, 'At sowing', 'Windy', 2483.36, 74.8, 9, 8),
    (9, 4, '2008-05-22 00:00:00', 'Dale', 'DAP', 100, 55, 0.88, 'At sowing', 'Fine', 4840, 88, 9, 10),
    (10, 4, NULL, 'Dale', 'Urea', 50, 55, 0.68, 'Planned top-dress after rain', NULL, 1870, 34, 9, 10),
    (11, 6, '2008-06-02 00:00:00', 'Sam', 'Urea', 40, 20, 0.68, 'Top-dress', 'Fine', 544, 27.2, 9, 12);

INSERT INTO Expenses (ExpenseID, ExpCatID, PaddockId, ExpName, ExpPadSize, ExpQuantity, UnitCost, Expenses,
                      ExpCost, ExpDate, YearId, CropId, SprayId, FertId) VALUES
    (1, 1, 2, 'Wheat', 40, 70, 0.42, 1176, 29.4, '2007-05-04 00:00:00', 8, 1, NULL, NULL),
    (2, 2, 2, 'Sowing', 40, 1, 28, 1120, 28, '2007-05-04 00:00:00', 8, 1, NULL, NULL),
    (3, 1, 3, 'Canola', 33.2, 4, 12.5, 1660, 50, '2007-05-04 00:00:00', 8, 2, NULL, NULL),
    (4, 2, 3, 'Sowing', 33.2, 1, 28, 929.6, 28, '2007-05-04 00:00:00', 8, 2, NULL, NULL),
    (5, 1, 1, 'Oats', 12.5, 80, 0.3, 300, 24, '2007-05-04 00:00:00', 8, 3, NULL, NULL),
    (6, 2, 1, 'Sowing', 12.5, 1, 28, 350, 28, '2007-05-04 00:00:00', 8, 3, NULL, NULL),
    (7, 1, 4, 'Barley', 30, 75, 0.38, 855, 28.5, '2007-05-04 00:00:00', 8, 4, NULL, NULL),
    (8, 2, 4, 'Sowing', 30, 1, 28, 840, 28, '2007-05-04 00:00:00', 8, 4, NULL, NULL),
    (9, 1, 4, 'Lupins', 25, 100, 0.45, 1125, 45, '2007-05-04 00:00:00', 8, 5, NULL, NULL),
    (10, 2, 4, 'Sowing', 25, 1, 28, 700, 28, '2007-05-04 00:00:00', 8, 5, NULL, NULL),
    (11, 1, 5, 'Wheat', 48.4, 70, 0.42, 1422.96, 29.4, '2007-05-04 00:00:00', 8, 6, NULL, NULL),
    (12, 2, 5, 'Sowing', 48.4, 1, 28, 1355.2, 28, '2007-05-04 00:00:00', 8, 6, NULL, NULL),
    (13, 8, 2, 'Hail cover', 40, 1, 12.4, 496, 12.4, '2007-09-15 00:00:00', 8, 1, NULL, NULL),
    (14, 8, 3, 'Hail cover', 33.2, 1, 12.4, 411.68, 12.4, '2007-09-15 00:00:00', 8, 2, NULL, NULL),
    (15, 5, 3, 'Windrowing', 33.2, 1, 25, 830, 25, '2007-11-10 00:00:00', 8, 2, NULL, NULL),
    (16, 5, 2, 'Harvesting', 40, 1, 55, 2200, 55, '2007-11-30 00:00:00', 8, 1, NULL, NULL),
    (17, 5, 3, 'Harvesting', 33.2, 1, 55, 1826, 55, '2007-11-30 00:00:00', 8, 2, NULL, NULL),
    (18, 5, 1, 'Harvesting', 12.5, 1, 55, 687.5, 55, '2007-11-30 00:00:00', 8, 3, NULL, NULL),
    (19, 5, 4, 'Harvesting', 30, 1, 55, 1650, 55, '2007-11-30 00:00:00', 8, 4, NULL, NULL),
    (20, 5, 4, 'Harvesting', 25, 1, 55, 1375, 55, '2007-11-30 00:00:00', 8, 5, NULL, NULL),
    (21, 5, 5, 'Harvesting', 48.4, 1, 55, 2662, 55, '2007-11-30 00:00:00', 8, 6, NULL, NULL),
    (22, 6, 2, 'Cartage', 40, 2.8, 14.5, 1624, 40.6, '2007-12-20 00:00:00', 8, 1, NULL, NULL),
    (23, 7, 2, 'Grain levy', 40, 2.8, 2.85, 319.2, 7.98, '2007-12-20 00:00:00', 8, 1, NULL, NULL),
    (24, 6, 3, 'Cartage', 33.2, 1.45, 14.5, 698.03, 21.025, '2007-12-20 00:00:00', 8, 2, NULL, NULL),
    (25, 7, 3, 'Grain levy', 33.2, 1.45, 2.85, 137.199, 4.1325, '2007-12-20 00:00:00', 8, 2, NULL, NULL),
    (26, 6, 1, 'Cartage', 12.5, 3.1, 14.5, 561.875, 44.95, '2007-12-20 00:00:00', 8, 3, NULL, NULL),
    (27, 7, 1, 'Grain levy', 12.5, 3.1, 2.85, 110.4375, 8.835, '2007-12-20 00:00:00', 8, 3, NULL, NULL),
    (28, 6, 4, 'Cartage', 30, 3.2, 14.5, 1392, 46.4, '2007-12-20 00:00:00', 8, 4, NULL, NULL),
    (29, 7, 4, 'Grain levy', 30, 3.2, 2.85, 273.6, 9.12, '2007-12-20 00:00:00', 8, 4, NULL, NULL),
    (30, 6, 4, 'Cartage', 25, 1.6, 14.5, 580, 23.2, '2007-12-20 00:00:00', 8, 5, NULL, NULL),
    (31, 7, 4, 'Grain levy', 25, 1.6, 2.85, 114, 4.56, '2007-12-20 00:00:00', 8, 5, NULL, NULL),
    (32, 6, 5, 'Cartage', 48.4, 2.55, 14.5, 1789.59, 36.975, '2007-12-20 00:00:00', 8, 6, NULL, NULL),
    (33, 7, 5, 'Grain levy', 48.4, 2.55, 2.85, 351.747, 7.2675, '2007-12-20 00:00:00', 8, 6, NULL, NULL),
    (34, 1, 2, 'Barley', 40, 75, 0.38, 1140, 28.5, '2008-05-04 00:00:00', 9, 7, NULL, NULL),
    (35, 2, 2, 'Sowing', 40, 1, 30, 1200, 30, '2008-05-04 00:00:00', 9, 7, NULL, NULL),
    (36, 1, 3, 'Wheat', 33.2, 70, 0.42, 976.08, 29.4, '2008-05-04 00:00:00', 9, 8, NULL, NULL),
    (37, 2, 3, 'Sowing', 33.2, 1, 30, 996, 30, '2008-05-04 00:00:00', 9, 8, NULL, NULL),
    (38, 1, 1, 'Field Peas', 12.5, 110, 0.52, 715, 57.2, '2008-05-04 00:00:00', 9, 9, NULL, NULL),
    (39, 2, 1, 'Sowing', 12.5, 1, 30, 375, 30, '2008-05-04 00:00:00', 9, 9, NULL, NULL),
    (40, 1, 4, 'Canola', 55, 4, 12.5, 2750, 50, '2008-05-04 00:00:00', 9, 10, NULL, NULL),
    (41, 2, 4, 'Sowing', 55, 1, 30, 1650, 30, '2008-05-04 00:00:00', 9, 10, NULL, NULL),
    (42, 1, 5, 'Wheat', 48.4, 70, 0.42, 1422.96, 29.4, '2008-05-04 00:00:00', 9, 11, NULL, NULL),
    (43, 2, 5, 'Sowing', 48.4, 1, 30, 1452, 30, '2008-05-04 00:00:00', 9, 11, NULL, NULL),
    (44, 1, 6, 'Oats', 20, 80, 0.3, 480, 24, '2008-05-04 00:00:00', 9, 12, NULL, NULL),
    (45, 2, 6, 'Sowing', 20, 1, 30, 600, 30, '2008-05-04 00:00:00', 9, 12, NULL, NULL),
    (46, 8, 3, 'Hail cover', 33.2, 1, 12.4, 411.68, 12.4, '2008-09-15 00:00:00', 9, 8, NULL, NULL),
    (47, 5, 4, 'Windrowing', 55, 1, 25, 1375, 25, '2008-11-10 00:00:00', 9, 10, NULL, NULL),
    (48, 5, 2, 'Harvesting', 40, 1, 58, 2320, 58, '2008-11-30 00:00:00', 9, 7, NULL, NULL),
    (49, 5, 3, 'Harvesting', 33.2, 1, 58, 1925.6, 58, '2008-11-30 00:00:00', 9, 8, NULL, NULL),
    (50, 5, 1, 'Harvesting', 12.5, 1, 58, 725, 58, '2008-11-30 00:00:00', 9, 9, NULL, NULL),
    (51, 5, 4, 'Harvesting', 55, 1, 58, 3190, 58, '2008-11-30 00:00:00', 9, 10, NULL, NULL),
    (52, 5, 5, 'Harvesting', 48.4, 1, 58, 2807.2, 58, '2008-11-30 00:00:00', 9, 11, NULL, NULL),
    (53, 6, 2, 'Cartage', 40, 3.6, 14.5, 2088, 52.2, '2008-12-20 00:00:00', 9, 7, NULL, NULL),
    (54, 6, 3, 'Cartage', 33.2, 2.9, 14.5, 1396.06, 42.05, '2008-12-20 00:00:00', 9, 8, NULL, NULL),
    (55, 6, 1, 'Cartage', 12.5, 1.9, 14.5, 344.375, 27.55, '2008-12-20 00:00:00', 9, 9, NULL, NULL),
    (56, 6, 4, 'Cartage', 55, 1.3, 14.5, 1036.75, 18.85, '2008-12-20 00:00:00', 9, 10, NULL, NULL),
    (57, 6, 5, 'Cartage', 48.4, 3.05, 14.5, 2140.49, 44.225, '2008-12-20 00:00:00', 9, 11, NULL, NULL),
    (78, 9, 2, 'Agronomy advice', 40, 1, 12.5, 500, 12.5, '2008-06-12 00:00:00', 9, 7, NULL, NULL),
    (79, 9, 3, 'Agronomy advice', 33.2, 1, 12.5, 415, 12.5, '2008-06-12 00:00:00', 9, 8, NULL, NULL),
    (80, 9, 4, 'Soil testing', 55, 1, 3.5, 192.5, 3.5, '2008-03-18 00:00:00', 9, 10, NULL, NULL);

-- The expense lines of the dated diary rows.
INSERT INTO Expenses (ExpenseID, ExpCatID, PaddockId, ExpName, ExpPadSize, ExpQuantity, UnitCost, Expenses,
                      ExpCost, ExpDate, YearId, CropId, SprayId, FertId) VALUES
    (58, 4, 2, 'Glyphosate', 40, 1.2, 6.5, 312, 7.8, '2007-05-06 00:00:00', 8, 1, 1, NULL),
    (59, 4, 2, 'MCPA', 40, 0.7, 9.8, 274.4, 6.86, '2007-07-14 00:00:00', 8, 1, 2, NULL),
    (60, 4, 3, 'Clethodim', 33.2, 0.25, 18.6, 154.38, 4.65, '2007-06-20 00:00:00', 8, 2, 3, NULL),
    (61, 4, 3, 'Dimethoate', 33.2, 0.1, 11.2, 37.184, 1.12, '2007-09-02 00:00:00', 8, 2, 4, NULL),
    (62, 4, 4, 'Paraquat', 30, 1.5, 7.4, 333, 11.1, '2007-05-12 00:00:00', 8, 4, 5, NULL),
    (63, 4, 5, 'Glyphosate', 48.4, 1.5, 6.5, 471.9, 9.75, '2007-05-15 00:00:00', 8, 6, 6, NULL),
    (64, 4, 2, 'Glyphosate', 40, 1.2, 7.2, 345.6, 8.64, '2008-05-03 00:00:00', 9, 7, 7, NULL),
    (65, 4, 3, 'MCPA', 33.2, 0.7, 10.2, 237.048, 7.14, '2008-07-22 00:00:00', 9, 8, 8, NULL),
    (66, 4, 4, 'Simazine', 55, 1.1, 5.6, 338.8, 6.16, '2008-05-20 00:00:00', 9, 10, 9, NULL),
    (67, 4, 5, 'Paraquat', 48.4, 1.2, 7.4, 429.792, 8.88, '2008-05-10 00:00:00', 9, 11, 11, NULL),
    (68, 3, 2, 'MAP', 40, 80, 0.78, 2496, 62.4, '2007-05-18 00:00:00', 8, 1, NULL, 1),
    (69, 3, 2, 'Urea', 40, 60, 0.62, 1488, 37.2, '2007-07-20 00:00:00', 8, 1, NULL, 2),
    (70, 3, 3, 'DAP', 33.2, 90, 0.8, 2390.4, 72, '2007-05-10 00:00:00', 8, 2, NULL, 3),
    (71, 3, 1, 'Super', 12.5, 120, 0.35, 525, 42, '2007-05-20 00:00:00', 8, 3, NULL, 4),
    (72, 3, 4, 'MAP', 30, 70, 0.78, 1638, 54.6, '2007-05-25 00:00:00', 8, 4, NULL, 5),
    (73, 3, 5, 'MAP', 48.4, 75, 0.78, 2831.4, 58.5, '2007-05-28 00:00:00', 8, 6, NULL, 6),
    (74, 3, 2, 'MAP', 40, 80, 0.85, 2720, 68, '2008-05-08 00:00:00', 9, 7, NULL, 7),
    (75, 3, 3, 'DAP', 33.2, 85, 0.88, 2483.36, 74.8, '2008-05-14 00:00:00', 9, 8, NULL, 8),
    (76, 3, 4, 'DAP', 55, 100, 0.88, 4840, 88, '2008-05-22 00:00:00', 9, 10, NULL, 9),
    (77, 3, 6, 'Urea', 20, 40, 0.68, 544, 27.2, '2008-06-02 00:00:00', 9, 12, NULL, 11);
