-- Projects and the people linked to them. The link tables carry an Id that grows in saving order:
-- the rows of a project are read back by it, since the order of its architects decides how they
-- fall on the printed sheets. Links are plain codes, without declared relationships. The visa and
-- end-of-works dates EXPFV and EXPFFO hold ISO dates, YYYY-MM-DD.

-- A row is one project, its CLI and REP columns copying its client and representative.
CREATE TABLE Proyectos_A (
    PryCod                INTEGER PRIMARY KEY AUTOINCREMENT,
    Trabajo               VARCHAR(100),
    Emplazamiento         VARCHAR(70),
    Municipio             VARCHAR(50),
    Provincia             VARCHAR(25),
    EXPNUM                VARCHAR(15),
    EXPFV                 VARCHAR(10),
    EXPFFO                VARCHAR(10),
    PRYF1                 INTEGER,
    PRYF2                 INTEGER,
    PRYF3                 INTEGER,
    PRYF4                 INTEGER,
    PRYNTS                VARCHAR(100),
    Codigo_Cliente        INTEGER,
    CLINOM                VARCHAR(100),
    Codigo_Representante  INTEGER,
    Codigo_SeguridadSalud INTEGER,
    ARQREG                INTEGER,
    CLINIF                VARCHAR(15),
    CLIDOM                VARCHAR(50),
    CLIMUN                VARCHAR(50),
    CLIPRO                VARCHAR(25),
    CLITEL                VARCHAR(15),
    CLICP                 VARCHAR(5),
    REPNOM                VARCHAR(91),
    REPNIF                VARCHAR(15),
    REPDOM                VARCHAR(50),
    REPMUN                VARCHAR(50),
    REPPRO                VARCHAR(25),
    REPTEL                VARCHAR(15),
    REPCP                 VARCHAR(5),
    EXPREF                TEXT,
    ARQSOC                TEXT,
    Codigo_Constructor    INTEGER,
    CONNOM                VARCHAR(91),
    APANOM                VARCHAR(255),
    APACOL                VARCHAR(255)
);

-- A row is one architect or company of architects taking part in a project, with its share.
CREATE TABLE Arquitectos_Proyecto (
    Id                INTEGER PRIMARY KEY AUTOINCREMENT,
    PryCod            INTEGER,
    Codigo_Arq        INTEGER,
    NumCol            TEXT,
    PorPar_Arq        VARCHAR(10),
    EsAutorProyecto   INTEGER,
    PerteneceSociedad INTEGER,
    EsPropiaSociedad  INTEGER,
    NumImpreso        INTEGER
);

-- A row is one author (an architect) of a project.
CREATE TABLE Autores_Proyecto (
    Id         INTEGER PRIMARY KEY AUTOINCREMENT,
    PryCod     INTEGER,
    Codigo_Arq INTEGER
);

-- A row is one technical architect of a project.
CREATE TABLE Aparejadores_Proyecto (
    Id         INTEGER PRIMARY KEY AUTOINCREMENT,
    PryCod     INTEGER,
    Codigo_Apa INTEGER
);

-- A row is one contractor of a project.
CREATE TABLE Constructores_Proyecto (
    Id          INTEGER PRIMARY KEY AUTOINCREMENT,
    PryCod      INTEGER,
    Codigo_Cons INTEGER
);
