-- Brings a database made by an earlier 01-schema.sql up to this client: adds the tables that
-- hold a spray's application conditions and a farm's property details. The given tables are
-- not touched. Run once, as a server administrator; running it again changes nothing:
--   sqlcmd -S <server>,1433 -U <admin> -i 05-upgrade-legal-records.sql

:on error exit
SET NOCOUNT ON;
SET ANSI_NULLS ON;
SET QUOTED_IDENTIFIER ON;
GO

USE furrowbook_prod;
GO

IF OBJECT_ID(N'agr.SprayConditions', N'U') IS NULL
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
GO

IF OBJECT_ID(N'agr.FarmDetails', N'U') IS NULL
    CREATE TABLE agr.FarmDetails (
        FarmId          int NOT NULL CONSTRAINT PK_FarmDetails PRIMARY KEY,
        PropertyAddress nvarchar(150) NULL,
        Occupier        nvarchar(50) NULL
    );
GO
