-- The own settings of the practice and its reference costs.

-- The one row holds the architects and company of the practice, contact data, module M and rates.
CREATE TABLE Config (
    CodArq1           INTEGER,
    CodArq2           INTEGER,
    CodArq3           INTEGER,
    CodArq4           INTEGER,
    Arq1Nom           VARCHAR(100),
    Arq2Nom           VARCHAR(100),
    Arq3Nom           VARCHAR(100),
    Arq4Nom           VARCHAR(100),
    Arq1Col           VARCHAR(5),
    Arq2Col           VARCHAR(5),
    Arq3Col           VARCHAR(5),
    Arq4Col           VARCHAR(5),
    CodSoc            INTEGER,
    SocNom            VARCHAR(50),
    SocReg            VARCHAR(15),
    NIF               VARCHAR(15),
    Domicilio         VARCHAR(70),
    CP                VARCHAR(5),
    Municipio         VARCHAR(50),
    Provincia         VARCHAR(25),
    Telefono          VARCHAR(15),
    Fax               VARCHAR(15),
    TfnMovil          VARCHAR(15),
    CorreoElectronico VARCHAR(100),
    PaginaWeb         VARCHAR(100),
    Modulo            REAL,
    IVA               INTEGER,
    IRPF              INTEGER,
    AgenciaTributaria VARCHAR(50)
);

-- A row is one use of a building with its coefficients Ct and Cc. The column order is part of
-- the format: reference costs are also inserted by position, without a column list.
CREATE TABLE Costes (
    CODIGO      VARCHAR(5) NOT NULL PRIMARY KEY,
    TIPO        VARCHAR(50),
    DESCRIPCION VARCHAR(100),
    CT          REAL,
    CC          REAL
);
