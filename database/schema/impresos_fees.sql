-- Fee invoices (forms B1 and B3 print the same stored invoice) and withholding certificates (B4).
-- Invoice amounts are numbers. Certificate amounts are kept as the formatted text that is printed.

-- A row is one stored fee invoice with its amounts and a copy of its issuing architect.
CREATE TABLE datosB1B3B4 (
    Clave             INTEGER PRIMARY KEY AUTOINCREMENT,
    PRYNOM            VARCHAR(100),
    PRYCOD            INTEGER,
    NUMFAC            VARCHAR(7),
    REGCLI            VARCHAR(7),
    IMPORTE           REAL,
    IVA               REAL,
    TOTAL             REAL,
    IRPF              REAL,
    EURABON           REAL,
    TXTABON           VARCHAR(250),
    ARQNOM            VARCHAR(91),
    ARQCOD            INTEGER,
    ARQNIF            VARCHAR(15),
    ARQDOM            VARCHAR(50),
    ARQMUN            VARCHAR(50),
    ARQPRO            VARCHAR(25),
    ARQTEL            VARCHAR(15),
    ARQCP             VARCHAR(5),
    AgenciaTributaria VARCHAR(50),
    LUGAR             VARCHAR(50),
    FECHA             VARCHAR(30),
    TIPODOC           TEXT
);

-- A row is one fee line of the invoice Id_Factura, Id keeping the order of the lines.
CREATE TABLE Detalle_Factura_Honorarios (
    Id         INTEGER PRIMARY KEY AUTOINCREMENT,
    Id_Factura INTEGER,
    Concepto   VARCHAR(250),
    Importe    REAL
);

-- A row is the fee invoice being printed, Id_Factura naming the stored invoice whose lines print.
CREATE TABLE B1B3B4 (
    ARQ1NOM           VARCHAR(91),
    ARQ1NIF           VARCHAR(15),
    ARQ1DOM           VARCHAR(50),
    ARQ1CP            VARCHAR(5),
    ARQ1MUN           VARCHAR(50),
    ARQ1PRO           VARCHAR(25),
    ARQ1TEL           VARCHAR(15),
    CLINOM            VARCHAR(91),
    CLINIF            VARCHAR(15),
    CLIDOM            VARCHAR(50),
    CLICP             VARCHAR(5),
    CLIMUN            VARCHAR(50),
    CLIPRO            VARCHAR(25),
    CLITEL            VARCHAR(15),
    AgenciaTributaria VARCHAR(50),
    NUMFAC            VARCHAR(7),
    REGCLI            VARCHAR(7),
    IMPORTE           REAL,
    IVA               REAL,
    TOTAL             REAL,
    IRPF              REAL,
    EURABON           REAL,
    TXTABON           VARCHAR(250),
    LUGAR             VARCHAR(50),
    FECHA             VARCHAR(30),
    Id_Factura        INTEGER
);

-- A row is one stored withholding certificate: TipoCertificado A when a client issued it,
-- P when the practice did, with TipoPerceptor naming the table of PERCOD.
CREATE TABLE datosB4 (
    Clave             INTEGER PRIMARY KEY AUTOINCREMENT,
    PERNOM            VARCHAR(91),
    PERCOD            INTEGER,
    PERNIF            VARCHAR(15),
    PERDOM            VARCHAR(50),
    PERMUN            VARCHAR(50),
    PERPRO            VARCHAR(25),
    PERTEL            VARCHAR(15),
    PERCP             VARCHAR(5),
    PAGNOM            VARCHAR(91),
    PAGCOD            INTEGER,
    PAGNIF            VARCHAR(15),
    PAGDOM            VARCHAR(50),
    PAGMUN            VARCHAR(50),
    PAGPRO            VARCHAR(25),
    PAGTEL            VARCHAR(15),
    PAGCP             VARCHAR(5),
    AgenciaTributaria VARCHAR(50),
    Ejercicio         VARCHAR(4),
    FechaPresentacion VARCHAR(10),
    NumJustificante   VARCHAR(20),
    Rendimientos      TEXT,
    Retencion         TEXT,
    ImporteIntegro    TEXT,
    LUGAR             VARCHAR(50),
    FECHA             VARCHAR(30),
    TipoPerceptor     TEXT,
    TipoCertificado   TEXT
);

-- A row is the withholding certificate being printed.
CREATE TABLE B4 (
    PERNOM            VARCHAR(91),
    PERCOD            INTEGER,
    PERNIF            VARCHAR(15),
    PERDOM            VARCHAR(50),
    PERMUN            VARCHAR(50),
    PERPRO            VARCHAR(25),
    PERTEL            VARCHAR(15),
    PERCP             VARCHAR(5),
    PAGNOM            VARCHAR(91),
    PAGCOD            INTEGER,
    PAGNIF            VARCHAR(15),
    PAGDOM            VARCHAR(50),
    PAGMUN            VARCHAR(50),
    PAGPRO            VARCHAR(25),
    PAGTEL            VARCHAR(15),
    PAGCP             VARCHAR(5),
    AgenciaTributaria VARCHAR(50),
    Ejercicio         VARCHAR(4),
    FechaPresentacion VARCHAR(10),
    NumJustificante   VARCHAR(20),
    Rendimientos      TEXT,
    Retencion         TEXT,
    ImporteIntegro    TEXT,
    LUGAR             VARCHAR(50),
    FECHA             VARCHAR(30)
);
