-- Adds one Furrowbook user: a server login, its user in furrowbook_prod with rights on schema
-- agr, and its account row in agr.UserType with the next UserTypeId. Run as a server
-- administrator, once per user:
--
--   sqlcmd -S <server>,1433 -U <admin> -i 04-add-login.sql ^
--          -v LoginName="jsmith" Password="..." UserType="grower"
--
-- UserType is "grower" or "consultant", in lower case: the client compares it exactly.
-- sqlcmd pastes the values into this script as text, so double any single quote in a value
-- (Password="it''s"). The account sees no business until rows in agr.Users link it to some;
-- the client adds such a row for every business the user creates.

:on error exit
SET NOCOUNT ON;
SET ANSI_NULLS ON;
SET QUOTED_IDENTIFIER ON;
GO

USE furrowbook_prod;
GO

-- THROW ends the batch, so nothing below runs once a check fails; XACT_ABORT rolls the
-- whole addition back if any statement of the transaction fails.
SET XACT_ABORT ON;

-- Wide enough that an over-long value is refused below rather than silently cut.
DECLARE @login nvarchar(4000) = N'$(LoginName)';
DECLARE @password nvarchar(4000) = N'$(Password)';
DECLARE @type nvarchar(4000) = N'$(UserType)';
DECLARE @sql nvarchar(max);

IF LEN(@login) = 0 OR LEN(@login) > 128
    OR DATALENGTH(@login) <> DATALENGTH(LTRIM(RTRIM(@login)))
BEGIN
    THROW 50000, N'LoginName must be 1 to 128 characters without leading or trailing blanks.', 1;
END;

-- The client refuses to work as the server administrator.
IF UPPER(@login) = N'SA'
BEGIN
    THROW 50000, N'The login sa is reserved and cannot be a Furrowbook user.', 1;
END;

IF LEN(@password) = 0 OR LEN(@password) > 128
BEGIN
    THROW 50000, N'Password must be 1 to 128 characters.', 1;
END;

IF @type COLLATE Latin1_General_BIN NOT IN (N'grower', N'consultant')
BEGIN
    THROW 50000, N'UserType must be grower or consultant (lower case).', 1;
END;

IF EXISTS (SELECT 1 FROM sys.server_principals WHERE name = @login)
BEGIN
    THROW 50000, N'A server login of that name exists already.', 1;
END;

IF EXISTS (SELECT 1 FROM sys.database_principals WHERE name = @login)
BEGIN
    THROW 50000, N'A database user of that name exists already.', 1;
END;

IF EXISTS (SELECT 1 FROM agr.UserType WHERE UserName = @login)
BEGIN
    THROW 50000, N'agr.UserType already has an account of that name.', 1;
END;

BEGIN TRANSACTION;

-- us_english makes the login read 'mm/dd/yyyy' dates month first, which the statements the
-- diaries send rely on.
SET @sql = N'CREATE LOGIN ' + QUOTENAME(@login)
         + N' WITH PASSWORD = ' + QUOTENAME(@password, N'''')
         + N', DEFAULT_DATABASE = furrowbook_prod, DEFAULT_LANGUAGE = us_english'
         + N', CHECK_POLICY = ON, CHECK_EXPIRATION = OFF;';
EXEC sys.sp_executesql @sql;

SET @sql = N'CREATE USER ' + QUOTENAME(@login) + N' FOR LOGIN ' + QUOTENAME(@login)
         + N' WITH DEFAULT_SCHEMA = agr;';
EXEC sys.sp_executesql @sql;

SET @sql = N'GRANT SELECT, INSERT, UPDATE, DELETE ON SCHEMA::agr TO ' + QUOTENAME(@login) + N';';
EXEC sys.sp_executesql @sql;

-- The client only reads these tables; an account must not change its own type, the seasons,
-- the categories or the announced version.
SET @sql = N'DENY INSERT, UPDATE, DELETE ON agr.UserType TO ' + QUOTENAME(@login) + N';'
         + N' DENY INSERT, UPDATE, DELETE ON agr.version TO ' + QUOTENAME(@login) + N';'
         + N' DENY INSERT, UPDATE, DELETE ON agr.[Year] TO ' + QUOTENAME(@login) + N';'
         + N' DENY INSERT, UPDATE, DELETE ON agr.ExpCategory TO ' + QUOTENAME(@login) + N';';
EXEC sys.sp_executesql @sql;

INSERT INTO agr.UserType (UserName, UserTypeId, UserType)
SELECT @login, COALESCE(MAX(UserTypeId), 0) + 1, @type
FROM agr.UserType WITH (UPDLOCK, HOLDLOCK);

COMMIT TRANSACTION;

SELECT UserName, UserTypeId, UserType FROM agr.UserType WHERE UserName = @login;
GO
