-- People: professionals, clients and the representatives through whom company clients act.
-- Person codes are generated and never given out again, so that projects and impresos that
-- still name a deleted person never come to name a new one.

-- A row is one architect, company of architects, technical architect or contractor (Categoria
-- ARQUITECTO, ARQUITECTO TECNICO or CONSTRUCTOR), all numbered in one sequence.
CREATE TABLE OTROS (
    Codigo_Cli      INTEGER PRIMARY KEY AUTOINCREMENT,
    Categoria       TEXT,
    esS             INTEGER,
    NumColegiado    INTEGER,
    Colegio         VARCHAR(50),
    Nombre_Cli      VARCHAR(50),
    Ape_Cli         VARCHAR(40),
    NIF             VARCHAR(15),
    "Dirección_Cli" VARCHAR(50),
    cp              VARCHAR(5),
    Municipio_Cli   VARCHAR(50),
    Provincia_Cli   VARCHAR(25),
    Tfno_Cli        VARCHAR(15),
    Tfno_Cli1       VARCHAR(15),
    TelMovil        VARCHAR(15),
    Fax_Cli         VARCHAR(15),
    Correo_Cli      VARCHAR(50),
    Otros           VARCHAR(255)
);

-- A row is one client: a natural person, or a company when esR names its representative.
CREATE TABLE CLIENTES (
    Codigo_Cli      INTEGER PRIMARY KEY AUTOINCREMENT,
    Nombre_Cli      VARCHAR(50),
    Ape_Cli         VARCHAR(40),
    NIF             VARCHAR(15),
    "Dirección_Cli" VARCHAR(50),
    cp              VARCHAR(5),
    Municipio_Cli   VARCHAR(50),
    Provincia_Cli   VARCHAR(25),
    Tfno_Cli        VARCHAR(15),
    tf              VARCHAR(15),
    TelMovil        VARCHAR(15),
    Fax_Cli         VARCHAR(15),
    Correo_Cli      VARCHAR(50),
    Otros           VARCHAR(255),
    esR             INTEGER
);

-- A row is the representative of one company client, numbered apart from the clients.
CREATE TABLE REPRESENTANTES (
    Codigo_Cli      INTEGER PRIMARY KEY AUTOINCREMENT,
    Nombre_Cli      VARCHAR(50),
    Ape_Cli         VARCHAR(40),
    NIF             VARCHAR(15),
    "Dirección_Cli" VARCHAR(50),
    cp              VARCHAR(5),
    Municipio_Cli   VARCHAR(50),
    Provincia_Cli   VARCHAR(25),
    Tfno_Cli        VARCHAR(15),
    tf              VARCHAR(15),
    TelMovil        VARCHAR(15),
    Fax_Cli         VARCHAR(15),
    Correo_Cli      VARCHAR(50),
    Otros           VARCHAR(255),
    Representacion  VARCHAR(30)
);
