-- Certificates and site-management notices: the free-text certificate, the health-and-safety
-- coordinator appointment (CSS), the end-of-works certificate (CFO) and the notice of site
-- direction and coordinator (CDC) with its three lists of people.

-- A row is one stored free-text certificate issued by one architect.
CREATE TABLE datosCERTIFICADO (
    Clave  INTEGER PRIMARY KEY AUTOINCREMENT,
    CodArq INTEGER,
    NomArq VARCHAR(91),
    Texto  TEXT,
    Lugar  VARCHAR(50),
    Fecha  VARCHAR(30)
);

-- A row is the free-text certificate being printed, with the current data of its architect.
CREATE TABLE CERTIFICADO (
    CodArq       INTEGER,
    NomArq       VARCHAR(91),
    NumColegiado TEXT,
    Colegio      VARCHAR(50),
    NIF          VARCHAR(15),
    Direccion    TEXT,
    Texto        TEXT,
    Lugar        VARCHAR(50),
    Fecha        VARCHAR(30)
);

-- A row is one stored coordinator appointment.
CREATE TABLE datosCOORDINADOR_SEGURIDAD_Y_SALUD (
    Clave    INTEGER PRIMARY KEY AUTOINCREMENT,
    PRYCOD   INTEGER,
    PRYNOM   VARCHAR(100),
    LUGARVIS VARCHAR(20),
    FECHAVIS VARCHAR(10),
    LUGAR    VARCHAR(50),
    FECHA    VARCHAR(30)
);

-- A row is one sheet of the coordinator appointment being printed (at most three architects).
CREATE TABLE COORDINADOR_SEGURIDAD_Y_SALUD (
    PRYNOM            VARCHAR(100),
    PRYDOM            VARCHAR(70),
    PRYMUN            VARCHAR(50),
    PRYPRO            VARCHAR(25),
    CLINOM            VARCHAR(91),
    CLINIF            VARCHAR(15),
    CLIDOM            VARCHAR(50),
    CLIMUN            VARCHAR(50),
    CLIPRO            VARCHAR(25),
    CLICP             VARCHAR(5),
    CLITEL            VARCHAR(15),
    CLIEMAIL          VARCHAR(50),
    REPNOM            VARCHAR(91),
    REPNIF            VARCHAR(15),
    REPDOM            VARCHAR(50),
    REPMUN            VARCHAR(50),
    REPPRO            VARCHAR(25),
    REPCP             VARCHAR(5),
    REPTEL            VARCHAR(15),
    REPEMAIL          VARCHAR(50),
    TIPOREP           VARCHAR(30),
    REPRES            VARCHAR(1),
    REPRESNO          VARCHAR(1),
    ARQREG            TEXT,
    ARQSOC            VARCHAR(50),
    SOCDOM            TEXT,
    HAYSOC            VARCHAR(1),
    ARQ1NOM           VARCHAR(91),
    ARQ1COL           TEXT,
    ARQ1PAR           VARCHAR(10),
    ARQ1PERTENECE_SOC VARCHAR(1),
    ARQ1COLEGIO       VARCHAR(50),
    ARQ2NOM           VARCHAR(91),
    ARQ2COL           TEXT,
    ARQ2PAR           VARCHAR(10),
    ARQ2PERTENECE_SOC VARCHAR(1),
    ARQ2COLEGIO       VARCHAR(50),
    ARQ3NOM           VARCHAR(91),
    ARQ3COL           TEXT,
    ARQ3PAR           VARCHAR(10),
    ARQ3PERTENECE_SOC VARCHAR(1),
    ARQ3COLEGIO       VARCHAR(50),
    ARQ1DOM           TEXT,
    COORDINADOR_SYS   VARCHAR(91),
    LUGARVIS          VARCHAR(20),
    FECHAVIS          VARCHAR(10),
    LUGAR             VARCHAR(50),
    FECHA             VARCHAR(30)
);

-- A row is one stored end-of-works certificate.
CREATE TABLE datosFinObra (
    Clave         INTEGER PRIMARY KEY AUTOINCREMENT,
    PRYNOM        VARCHAR(100),
    PRYCOD        INTEGER,
    APADEM        VARCHAR(20),
    LUGAR1        VARCHAR(50),
    ARQDEM        VARCHAR(20),
    LUGAR2        VARCHAR(50),
    FFIN          VARCHAR(10),
    FECHALICENCIA VARCHAR(30),
    FECHA         VARCHAR(30),
    TIPODOC       TEXT
);

-- A row is the end-of-works certificate being printed, with the people of the project as joined lists.
CREATE TABLE FinObra (
    PRYNOM        VARCHAR(100),
    PRYDOM        VARCHAR(70),
    PRYMUN        VARCHAR(50),
    CLIPRO        VARCHAR(25),
    CLINOM        VARCHAR(91),
    APACOL        VARCHAR(255),
    APANOM        VARCHAR(255),
    CONNOM        VARCHAR(255),
    ARQSNOM       VARCHAR(255),
    ARQSCOL       VARCHAR(255),
    AUTOR         VARCHAR(255),
    APADEM        VARCHAR(20),
    LUGAR1        VARCHAR(255),
    ARQDEM        VARCHAR(20),
    LUGAR2        VARCHAR(255),
    FFIN          VARCHAR(10),
    FECHALICENCIA VARCHAR(30),
    FECHA         VARCHAR(30)
);

-- A row is one stored notice of site direction and coordinator. Its lists of people are rows of
-- the three tables below, joined by Id_Impreso = Clave, whose Id keeps the order of each list.
CREATE TABLE datosCOMUNICADO_DIRECCION_Y_COORDINADOR (
    Clave  INTEGER PRIMARY KEY AUTOINCREMENT,
    PRYCOD INTEGER,
    PRYNOM VARCHAR(100),
    LUGAR  VARCHAR(50),
    FECHA  VARCHAR(30)
);

-- A row is one works director (an architect) of a stored notice.
CREATE TABLE DirectoresObra_Impreso (
    Id                  INTEGER PRIMARY KEY AUTOINCREMENT,
    Id_Impreso          INTEGER,
    Codigo_DirectorObra INTEGER
);

-- A row is one execution director (a technical architect) of a stored notice.
CREATE TABLE DirectoresDeEjecucion_Impreso (
    Id                  INTEGER PRIMARY KEY AUTOINCREMENT,
    Id_Impreso          INTEGER,
    Codigo_DirectorEjec INTEGER
);

-- A row is one coordinator of a stored notice, TipoPerceptor AR (architect) or AT (technical architect).
CREATE TABLE CoordinadorSS_Impreso (
    Id                 INTEGER PRIMARY KEY AUTOINCREMENT,
    Id_Impreso         INTEGER,
    Codigo_Coordinador INTEGER,
    TipoPerceptor      TEXT
);

-- A row is the notice being printed: project, client, representative and footer.
CREATE TABLE COMUNICADO_DIRECCION_Y_COORDINADOR (
    CLINOM   VARCHAR(91),
    CLINIF   VARCHAR(15),
    CLIDOM   VARCHAR(50),
    CLIMUN   VARCHAR(50),
    CLIPRO   VARCHAR(25),
    CLICP    VARCHAR(5),
    CLITEL   VARCHAR(15),
    CLIEMAIL VARCHAR(50),
    REPNOM   VARCHAR(91),
    REPNIF   VARCHAR(15),
    REPDOM   VARCHAR(50),
    REPMUN   VARCHAR(50),
    REPPRO   VARCHAR(25),
    REPCP    VARCHAR(5),
    REPTEL   VARCHAR(15),
    REPEMAIL VARCHAR(50),
    TIPOREP  VARCHAR(30),
    REPRES   VARCHAR(1),
    REPRESNO VARCHAR(1),
    PRYNOM   VARCHAR(100),
    PRYDOM   VARCHAR(70),
    PRYMUN   VARCHAR(50),
    PRYPRO   VARCHAR(25),
    LUGAR    VARCHAR(50),
    FECHA    VARCHAR(30)
);

-- A row is one works director on the notice being printed.
CREATE TABLE DirectoresObra_Tmp (
    DIROBRANOM  VARCHAR(91),
    DIROBRANIF  VARCHAR(15),
    DIROBRADOM  VARCHAR(50),
    DIROBRATEL  VARCHAR(15),
    DIROBRAMAIL VARCHAR(50),
    DIROBRAMUN  VARCHAR(50),
    DIROBRAPRO  VARCHAR(25),
    DIROBRACP   VARCHAR(5)
);

-- A row is one execution director on the notice being printed.
CREATE TABLE DirectoresDeEjecucion_Tmp (
    DIREJECNOM  VARCHAR(91),
    DIREJECNIF  VARCHAR(15),
    DIREJECDOM  VARCHAR(50),
    DIREJECTEL  VARCHAR(15),
    DIREJECMAIL VARCHAR(50),
    DIREJECMUN  VARCHAR(50),
    DIREJECPRO  VARCHAR(25),
    DIREJECCP   VARCHAR(5)
);

-- A row is one health-and-safety coordinator on the notice being printed.
CREATE TABLE CoordinadoresSS_Tmp (
    COORSSNOM  VARCHAR(91),
    COORSSNIF  VARCHAR(15),
    COORSSDOM  VARCHAR(50),
    COORSSTEL  VARCHAR(15),
    COORSSMAIL VARCHAR(50),
    COORSSMUN  VARCHAR(50),
    COORSSPRO  VARCHAR(25),
    COORSSCP   VARCHAR(5)
);
