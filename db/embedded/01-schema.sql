-- Furrowbook's embedded database (SQLite): the tables of schema agr and their indexes.
--
-- These scripts run on a connection opened on the file itself, so names are unqualified; the
-- client attaches the file as schema agr, where "agr.Paddock" then resolves.
--
-- Declared types keep the server's names (MONEY, FLOAT, DATETIME, NVARCHAR(50)) so that the
-- driver can tell money from float and dates from text. MONEY is stored as a number and read
-- back rounded to four decimals; DATETIME holds text 'YYYY-MM-DD HH:MM:SS'. Every text column
-- compares without regard to case, as the server's collation does.
--
-- The columns that point at other tables are indexed but carry no declared constraint: the client deletes a parent row
-- and its dependents itself, in its own order, one statement at a time.

CREATE TABLE Business (
    BusId      INTEGER PRIMARY KEY AUTOINCREMENT,
    BusName    NVARCHAR(50) COLLATE NOCASE,
    BusComment NVARCHAR(50) COLLATE NOCASE
);

CREATE TABLE Users (
    UserTypeId INTEGER NOT NULL,
    BusId      INTEGER NOT NULL,
    PRIMARY KEY (UserTypeId, BusId)
);
CREATE INDEX IX_Users_BusId ON Users (BusId);

CREATE TABLE UserType (
    UserName   NVARCHAR(128) NOT NULL COLLATE NOCASE PRIMARY KEY,
    UserTypeId INTEGER NOT NULL,
    UserType   NVARCHAR(20) NOT NULL COLLATE NOCASE
);
CREATE INDEX IX_UserType_UserTypeId ON UserType (UserTypeId);

CREATE TABLE Year (
    YearId      INTEGER PRIMARY KEY AUTOINCREMENT,
    HarvestYear NVARCHAR(50) NOT NULL COLLATE NOCASE UNIQUE
);

CREATE TABLE Farm (
    FarmId      INTEGER PRIMARY KEY AUTOINCREMENT,
    FarmName    NVARCHAR(50) COLLATE NOCASE,
    FarmComment NVARCHAR(50) COLLATE NOCASE,
    BusId       INTEGER
);
CREATE INDEX IX_Farm_BusId ON Farm (BusId);

CREATE TABLE Paddock (
    PaddockId   INTEGER PRIMARY KEY AUTOINCREMENT,
    PaddockName NVARCHAR(50) COLLATE NOCASE,
    PaddockSize FLOAT,
    FarmId      INTEGER
);
CREATE INDEX IX_Paddock_FarmId ON Paddock (FarmId);

CREATE TABLE Crop (
    CropId    INTEGER PRIMARY KEY AUTOINCREMENT,
    CropName  NVARCHAR(50) COLLATE NOCASE,
    YearId    INTEGER,
    PaddockId INTEGER,
    CropSize  FLOAT
);
CREATE INDEX IX_Crop_YearId ON Crop (YearId);
CREATE INDEX IX_Crop_PaddockId ON Crop (PaddockId);

CREATE TABLE Revenue (
    RevenueId   INTEGER PRIMARY KEY AUTOINCREMENT,
    RevName     NVARCHAR(50) COLLATE NOCASE,
    RevQuantity FLOAT,
    RevYield    FLOAT,
    UnitCost    MONEY,
    Revenue     MONEY,
    RevCost     MONEY,
    PaddockId   INTEGER,
    RevCatId    INTEGER,
    RevDate     DATETIME,
    RevPadSize  FLOAT,
    YearId      INTEGER,
    CropId      INTEGER
);
CREATE INDEX IX_Revenue_PaddockId ON Revenue (PaddockId);
CREATE INDEX IX_Revenue_YearId ON Revenue (YearId);
CREATE INDEX IX_Revenue_CropId ON Revenue (CropId);

CREATE TABLE Expenses (
    ExpenseID   INTEGER PRIMARY KEY AUTOINCREMENT,
    ExpCatID    INTEGER,
    PaddockId   INTEGER,
    ExpName     NVARCHAR(50) COLLATE NOCASE,
    ExpPadSize  FLOAT,
    ExpQuantity FLOAT,
    UnitCost    MONEY,
    Expenses    MONEY,
    ExpCost     MONEY,
    ExpDate     DATETIME,
    YearId      INTEGER,
    CropId      INTEGER,
    SprayId     INTEGER,
    FertId      INTEGER
);
CREATE INDEX IX_Expenses_ExpCatID ON Expenses (ExpCatID);
CREATE INDEX IX_Expenses_PaddockId ON Expenses (PaddockId);
CREATE INDEX IX_Expenses_YearId ON Expenses (YearId);
CREATE INDEX IX_Expenses_CropId ON Expenses (CropId);
CREATE INDEX IX_Expenses_SprayId ON Expenses (SprayId);
CREATE INDEX IX_Expenses_FertId ON Expenses (FertId);

CREATE TABLE ExpCategory (
    ExpCatID   INTEGER PRIMARY KEY AUTOINCREMENT,
    ExpCatName NVARCHAR(50) COLLATE NOCASE
);

CREATE TABLE StoredCosts (
    StoredCostsId   INTEGER PRIMARY KEY AUTOINCREMENT,
    ExpName         NVARCHAR(50) COLLATE NOCASE,
    StoredCostsDate DATETIME,
    UnitCost        MONEY,
    ExpCatID        INTEGER,
    BusId           INTEGER
);
CREATE INDEX IX_StoredCosts_ExpCatID ON StoredCosts (ExpCatID);
CREATE INDEX IX_StoredCosts_BusId ON StoredCosts (BusId);

CREATE TABLE Spray (
    SprayId          INTEGER PRIMARY KEY AUTOINCREMENT,
    PaddockId        INTEGER,
    SprayVisitDate   DATETIME,
    SprayConsultant  NVARCHAR(50) COLLATE NOCASE,
    SpraySprayedDate DATETIME,
    SprayLoad        INTEGER,
    SprayOperator    NVARCHAR(50) COLLATE NOCASE,
    SprayName        NVARCHAR(50) COLLATE NOCASE,
    SprayRate        FLOAT,
    SprayWaterRate   INTEGER,
    SprayArea        FLOAT,
    UnitCost         MONEY,
    SprayCost        MONEY,
    SprayComments    NVARCHAR(50) COLLATE NOCASE,
    SprayWeather     NVARCHAR(50) COLLATE NOCASE,
    YearId           INTEGER,
    SprayExpense     MONEY,
    CropId           INTEGER
);
CREATE INDEX IX_Spray_PaddockId ON Spray (PaddockId);
CREATE INDEX IX_Spray_YearId ON Spray (YearId);
CREATE INDEX IX_Spray_CropId ON Spray (CropId);

CREATE TABLE Fertilizer (
    FertId       INTEGER PRIMARY KEY AUTOINCREMENT,
    PaddockId    INTEGER,
    FertDate     DATETIME,
    FertOperator NVARCHAR(50) COLLATE NOCASE,
    FertName     NVARCHAR(50) COLLATE NOCASE,
    FertRate     FLOAT,
    FertArea     FLOAT,
    UnitCost     MONEY,
    FertComments NVARCHAR(50) COLLATE NOCASE,
    FertWeather  NVARCHAR(50) COLLATE NOCASE,
    FertExpense  MONEY,
    FertCost     MONEY,
    YearId       INTEGER,
    CropId       INTEGER
);
CREATE INDEX IX_Fertilizer_PaddockId ON Fertilizer (PaddockId);
CREATE INDEX IX_Fertilizer_YearId ON Fertilizer (YearId);
CREATE INDEX IX_Fertilizer_CropId ON Fertilizer (CropId);

CREATE TABLE version (
    VersionNo VARCHAR(10) NOT NULL COLLATE NOCASE
);

-- The file's own logins (the server keeps its logins itself). The hash is PBKDF2-SHA256 of
-- the password with the row's salt and iteration count.
CREATE TABLE EmbeddedLogin (
    LoginName    TEXT NOT NULL PRIMARY KEY COLLATE NOCASE,
    Salt         BLOB NOT NULL,
    Iterations   INTEGER NOT NULL,
    PasswordHash BLOB NOT NULL
);
