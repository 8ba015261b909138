-- Tables beside the given ones, keyed by their ids; the given tables never change. A file made
-- before them gains them when it is opened, so each is created only where it is missing.

-- The conditions of a spray that the law asks a spray record to hold; one row per spray.
CREATE TABLE IF NOT EXISTS SprayConditions (
    SprayId           INTEGER PRIMARY KEY,
    StartTime         DATETIME,
    FinishTime        DATETIME,
    WindSpeed         FLOAT,
    WindDirection     NVARCHAR(3) COLLATE NOCASE,
    Temperature       FLOAT,
    Humidity          FLOAT,
    Rain              NVARCHAR(10) COLLATE NOCASE,
    Equipment         NVARCHAR(50) COLLATE NOCASE,
    PaddockOrder      INTEGER,
    ApplicatorAddress NVARCHAR(100) COLLATE NOCASE,
    ApplicatorPhone   NVARCHAR(30) COLLATE NOCASE
);

-- The property of a farm as its spray records name it; one row per farm.
CREATE TABLE IF NOT EXISTS FarmDetails (
    FarmId          INTEGER PRIMARY KEY,
    PropertyAddress NVARCHAR(150) COLLATE NOCASE,
    Occupier        NVARCHAR(50) COLLATE NOCASE
);
