-- Furrowbook on SQL Server: the database, schema agr, its tables and indexes.
--
-- Run once, as a server administrator, on a server without the database:
--   sqlcmd -S <server>,1433 -U <admin> -i 01-schema.sql
-- then 02-views.sql and 03-seed.sql, and 04-add-login.sql once per user.
--
-- The client writes the same identifier in several letter cases ("agr.users", "agr.Users",
-- "PaddockId", "PaddockID") and relies on the server comparing text without regard to case,
-- so the database must have a case-insensitive collation.
--
-- The columns that point at other tables are indexed but carry no declared constraint: the client deletes
-- a parent row and its dependents itself, one statement at a time and in its own order (the
-- grids can delete a single farm, field or crop row before its dependents are gone), and an
-- enforced constraint would refuse those statements.

:on error exit
SET NOCOUNT ON;
SET ANSI_NULLS ON;
SET QUOTED_IDENTIFIER ON;
GO

IF DB_ID(N'furrowbook_prod') IS NULL
    CREATE DATABASE furrowbook_prod COLLATE SQL_Latin1_General_CP1_CI_AS;
GO

USE furrowbook_prod;
GO

IF CONVERT(nvarchar(128), DATABASEPROPERTYEX(DB_NAME(), 'Collation')) NOT LIKE N'%[_]CI[_]%'
BEGIN
    THROW 50000, N'furrowbook_prod must use a case-insensitive collation such as SQL_Latin1_General_CP1_CI_AS.', 1;
END;
GO

CREATE SCHEMA agr AUTHORIZATION dbo;
GO

-- Farming businesses.
CREATE TABLE agr.Business (
    BusId      int IDENTITY(1, 1) NOT NULL CONSTRAINT PK_Business PRIMARY KEY,
    BusName    nvarchar(50) NULL,
    BusComment nvarchar(50) NULL
);

-- Which account (UserTypeId) may see which business.
CREATE TABLE agr.Users (
    UserTypeId int NOT NULL,
    BusId      int NOT NULL,
    CONSTRAINT PK_Users PRIMARY KEY (UserTypeId, BusId)
);
CREATE INDEX IX_Users_BusId ON agr.Users (BusId);

-- One row per server login: its account id and account type ("grower" or "consultant").
CREATE TABLE agr.UserType (
    UserName   nvarchar(128) NOT NULL CONSTRAINT PK_UserType PRIMARY KEY,
    UserTypeId int NOT NULL,
    UserType   nvarchar(20) NOT NULL
);
CREATE INDEX IX_UserType_UserTypeId ON agr.UserType (UserTypeId);

-- Harvest seasons ("2007-08").
CREATE TABLE agr.[Year] (
    YearId      int IDENTITY(1, 1) NOT NULL CONSTRAINT PK_Year PRIMARY KEY,
    HarvestYear nvarchar(50) NOT NULL CONSTRAINT UQ_Year_HarvestYear UNIQUE
);

CREATE TABLE agr.Farm (
    FarmId      int IDENTITY(1, 1) NOT NULL CONSTRAINT PK_Farm PRIMARY KEY,
    FarmName    nvarchar(50) NULL,
    FarmComment nvarchar(50) NULL,
    BusId       int NULL
);
CREATE INDEX IX_Farm_BusId ON agr.Farm (BusId);

-- A paddock is a "field" in the client.
CREATE TABLE agr.Paddock (
    PaddockId   int IDENTITY(1, 1) NOT NULL CONSTRAINT PK_Paddock PRIMARY KEY,
    PaddockName nvarchar(50) NULL,
    PaddockSize float NULL,
    FarmId      int NULL
);
CREATE INDEX IX_Paddock_FarmId ON agr.Paddock (FarmId);

-- One crop on one field in one season; CropSize is the area every per-hectare figure uses.
CREATE TABLE agr.Crop (
    CropId    int IDENTITY(1, 1) NOT NULL CONSTRAINT PK_Crop PRIMARY KEY,
    CropName  nvarchar(50) NULL,
    YearId    int NULL,
    PaddockId int NULL,
    CropSize  float NULL
);
CREATE INDEX IX_Crop_YearId ON agr.Crop (YearId);
CREATE INDEX IX_Crop_PaddockId ON agr.Crop (PaddockId);

CREATE TABLE agr.Revenue (
    RevenueId   int IDENTITY(1, 1) NOT NULL CONSTRAINT PK_Revenue PRIMARY KEY,
    RevName     nvarchar(50) NULL,
    RevQuantity float NULL,
    RevYield    float NULL,
    UnitCost    money NULL,
    Revenue     money NULL,
    RevCost     money NULL,
    PaddockId   int NULL,
    RevCatId    int NULL,
    RevDate     datetime NULL,
    RevPadSize  float NULL,
    YearId      int NULL,
    CropId      int NULL
);
CREATE INDEX IX_Revenue_PaddockId ON agr.Revenue (PaddockId);
CREATE INDEX IX_Revenue_YearId ON agr.Revenue (YearId);
CREATE INDEX IX_Revenue_CropId ON agr.Revenue (CropId);

-- Expense lines, including those the spray (SprayId) and fertiliser (FertId) diaries generate.
CREATE TABLE agr.Expenses (
    ExpenseID   int IDENTITY(1, 1) NOT NULL CONSTRAINT PK_Expenses PRIMARY KEY,
    ExpCatID    int NULL,
    PaddockId   int NULL,
    ExpName     nvarchar(50) NULL,
    ExpPadSize  float NULL,
    ExpQuantity float NULL,
    UnitCost    money NULL,
    Expenses    money NULL,
    ExpCost     money NULL,
    ExpDate     datetime NULL,
    YearId      int NULL,
    CropId      int NULL,
    SprayId     int NULL,
    FertId      int NULL
);
CREATE INDEX IX_Expenses_ExpCatID ON agr.Expenses (ExpCatID);
CREATE INDEX IX_Expenses_PaddockId ON agr.Expenses (PaddockId);
CREATE INDEX IX_Expenses_YearId ON agr.Expenses (YearId);
CREATE INDEX IX_Expenses_CropId ON agr.Expenses (CropId);
CREATE INDEX IX_Expenses_SprayId ON agr.Expenses (SprayId);
CREATE INDEX IX_Expenses_FertId ON agr.Expenses (FertId);

-- Expense categories; the client fixes 3 (fertiliser) and 4 (weed, pest and disease).
CREATE TABLE agr.ExpCategory (
    ExpCatID   int IDENTITY(1, 1) NOT NULL CONSTRAINT PK_ExpCategory PRIMARY KEY,
    ExpCatName nvarchar(50) NULL
);

-- The price list of a business. ExpName is copied into agr.Expenses.ExpName, so it is as wide.
CREATE TABLE agr.StoredCosts (
    StoredCostsId   int IDENTITY(1, 1) NOT NULL CONSTRAINT PK_StoredCosts PRIMARY KEY,
    ExpName         nvarchar(50) NULL,
    StoredCostsDate datetime NULL,
    UnitCost        money NULL,
    ExpCatID        int NULL,
    BusId           int NULL
);
CREATE INDEX IX_StoredCosts_ExpCatID ON agr.StoredCosts (ExpCatID);
CREATE INDEX IX_StoredCosts_BusId ON agr.StoredCosts (BusId);

-- The spray diary; SpraySprayedDate stays NULL while a spray is only planned.
CREATE TABLE agr.Spray (
    SprayId          int IDENTITY(1, 1) NOT NULL CONSTRAINT PK_Spray PRIMARY KEY,
    PaddockId        int NULL,
    SprayVisitDate   datetime NULL,
    SprayConsultant  nvarchar(50) NULL,
    SpraySprayedDate datetime NULL,
    SprayLoad        int NULL,
    SprayOperator    nvarchar(50) NULL,
    SprayName        nvarchar(50) NULL,
    SprayRate        float NULL,
    SprayWaterRate   int NULL,
    SprayArea        float NULL,
    UnitCost         money NULL,
    SprayCost        money NULL,
    SprayComments    nvarchar(50) NULL,
    SprayWeather     nvarchar(50) NULL,
    YearId           int NULL,
    SprayExpense     money NULL,
    CropId           int NULL
);
CREATE INDEX IX_Spray_PaddockId ON agr.Spray (PaddockId);
CREATE INDEX IX_Spray_YearId ON agr.Spray (YearId);
CREATE INDEX IX_Spray_CropId ON agr.Spray (CropId);

-- The fertiliser diary; FertDate stays NULL until the application is recorded.
CREATE TABLE agr.Fertilizer (
    FertId       int IDENTITY(1, 1) NOT NULL CONSTRAINT PK_Fertilizer PRIMARY KEY,
    PaddockId    int NULL,
    FertDate     datetime NULL,
    FertOperator nvarchar(50) NULL,
    FertName     nvarchar(50) NULL,
    FertRate     float NULL,
    FertArea     float NULL,
    UnitCost     money NULL,
    FertComments nvarchar(50) NULL,
    FertWeather  nvarchar(50) NULL,
    FertExpense  money NULL,
    FertCost     money NULL,
    YearId       int NULL,
    CropId       int NULL
);
CREATE INDEX IX_Fertilizer_PaddockId ON agr.Fertilizer (PaddockId);
CREATE INDEX IX_Fertilizer_YearId ON agr.Fertilizer (YearId);
CREATE INDEX IX_Fertilizer_CropId ON agr.Fertilizer (CropId);

-- Tables beside the given ones, keyed by their ids. Other clients of the same database do not
-- know them and keep working. 05-upgrade-legal-records.sql adds them to an existing database.

-- The conditions of a spray that the law asks a spray record to hold; one row per spray.
CREATE TABLE agr.SprayConditions (
    SprayId           int NOT NULL CONSTRAINT PK_SprayConditions PRIMARY KEY,
    StartTime         datetime NULL,
    FinishTime        datetime NULL,
    WindSpeed         float NULL,
    WindDirection     nvarchar(3) NULL,
    Temperature       float NULL,
    Humidity          float NULL,
    Rain              nvarchar(10) NULL,
    Equipment         nvarchar(50) NULL,
    PaddockOrder      int NULL,
    ApplicatorAddress nvarchar(100) NULL,
    ApplicatorPhone   nvarchar(30) NULL
);

-- The property of a farm as its spray records name it; one row per farm.
CREATE TABLE agr.FarmDetails (
    FarmId          int NOT NULL CONSTRAINT PK_FarmDetails PRIMARY KEY,
    PropertyAddress nvarchar(150) NULL,
    Occupier        nvarchar(50) NULL
);

-- The client version this database expects; a different client offers to update itself.
CREATE TABLE agr.version (
    VersionNo varchar(10) NOT NULL
);
GO
