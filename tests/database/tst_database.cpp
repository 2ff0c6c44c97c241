/*
 * Checks a newly created SQLite database against a schema written out by hand: its tables,
 * columns, generated keys, the kind of value each column stores and the province lists it starts
 * with. initTestCase builds one database file and opens one connection, which all the tests share.
 * Tests that insert rows do so inside a Transaction they never commit, because the others count on
 * finding the tables as they were created. The expected tables feed both the check of each table's
 * columns and the check that no table is missing or unlisted.
 */
#include "tests/database/tst_database.h"

using namespace Qt::StringLiterals;
using platform::db::Connection;
using platform::db::Rows;
using platform::db::Transaction;

namespace {

// What the tables of the program are expected to hold, written from the descriptions of the forms,
// windows and listings that use them: every column, and the generated key where there is one.
struct TablaEsperada
{
    QString tabla;
    // The generated key is kept apart from columnas and is left empty for a table that has none;
    // columnas() puts it back in front before comparing.
    QString clave;
    QStringList columnas;
};

// "NDOC01" to "NDOC32" and the like, as the forms number their repeated fields.
QStringList serie(const QString& prefijo, int desde, int hasta, int cifras = 1, const QString& sufijo = {})
{
    // Both ends are included and the number is padded with zeros to cifras places. ARQ from 1 to 3
    // with one place and the suffix NOM gives ARQ1NOM, ARQ2NOM and ARQ3NOM; with two places, 4
    // becomes 04. If desde is above hasta the list is empty.
    QStringList nombres;
    for (int i = desde; i <= hasta; ++i)
        nombres.append(prefijo + QStringLiteral("%1").arg(i, cifras, 10, QLatin1Char('0')) + sufijo);
    return nombres;
}

// Splits at the commas and trims nothing, so a space after a comma would become part of a name.
// Where a list runs over several literals, the comma at the end of each piece matters: without it,
// two names would join into one.
QStringList esperadas(const char* columnas)
{
    return QString::fromUtf8(columnas).split(QLatin1Char(','));
}

// These lists are initialised in the order they are written, before the tests run, so a list has
// to stand above any other that uses it, and all of them above tablasEsperadas.
const QStringList datosDePersona = esperadas("Nombre_Cli,Ape_Cli,NIF,Dirección_Cli,cp,Municipio_Cli,Provincia_Cli,"
                                             "Tfno_Cli,tf,TelMovil,Fax_Cli,Correo_Cli,Otros");
const QStringList bloqueCliente = esperadas("CLINOM,CLINIF,CLIDOM,CLIMUN,CLIPRO,CLICP,CLITEL,CLIEMAIL");
const QStringList bloqueRepresentante
    = esperadas("REPNOM,REPNIF,REPDOM,REPMUN,REPPRO,REPCP,REPTEL,REPEMAIL,TIPOREP,REPRES,REPRESNO");
const QStringList bloqueSociedad = esperadas("ARQREG,ARQSOC,SOCDOM,HAYSOC");
// Five columns for each of three architects make 15, and the address, which only the first one
// has, makes 16.
const QStringList arquitectosPorHoja = serie(QStringLiteral("ARQ"), 1, 3, 1, QStringLiteral("NOM"))
    + serie(QStringLiteral("ARQ"), 1, 3, 1, QStringLiteral("COL"))
    + serie(QStringLiteral("ARQ"), 1, 3, 1, QStringLiteral("PAR"))
    + serie(QStringLiteral("ARQ"), 1, 3, 1, QStringLiteral("PERTENECE_SOC"))
    + serie(QStringLiteral("ARQ"), 1, 3, 1, QStringLiteral("COLEGIO")) + QStringList {QStringLiteral("ARQ1DOM")};
// 32 counts, 32 approvals and 11 free texts make 75 columns. Only some documents have a text, so
// those are listed one by one and not with serie.
const QStringList documentosA2 = serie(QStringLiteral("NDOC"), 1, 32, 2) + serie(QStringLiteral("VBDOC"), 1, 32, 2)
    + esperadas("TXTDOC04,TXTDOC12,TXTDOC18,TXTDOC19,TXTDOC22,TXTDOC23,TXTDOC25,TXTDOC26,TXTDOC27,TXTDOC28,TXTDOC30");
// The unnumbered SUP and CREF in the last piece are columns of their own beside SUP1 to SUP6 and
// CREF1 to CREF6, not repeats of them.
const QStringList formularioA3 = serie(QStringLiteral("USO"), 1, 6) + serie(QStringLiteral("SUP"), 1, 6)
    + serie(QStringLiteral("CT"), 1, 6) + serie(QStringLiteral("CC"), 1, 6) + serie(QStringLiteral("CR"), 1, 6)
    + QStringList {QStringLiteral("MODULO")} + serie(QStringLiteral("CREF"), 1, 6)
    + serie(QStringLiteral("COSTE"), 1, 6) + esperadas("SUP,CREF,PEM,COSTE_TOTAL");
const QStringList condicionesA5 = serie(QStringLiteral("PLAN"), 1, 6) + serie(QStringLiteral("PROY"), 1, 6)
    + esperadas("PLAMUN,FAPMUN,PLAPAR,FAPPAR");
// Used for both datosB4 and B4, so a column added here is expected in the two tables.
const QStringList certificadoB4 = esperadas("PERCOD,PERNOM,PERNIF,PERDOM,PERMUN,PERPRO,PERTEL,PERCP,"
                                            "PAGCOD,PAGNOM,PAGNIF,PAGDOM,PAGMUN,PAGPRO,PAGTEL,PAGCP,AgenciaTributaria,"
                                            "Ejercicio,FechaPresentacion,NumJustificante,Rendimientos,Retencion,"
                                            "ImporteIntegro,LUGAR,FECHA");
// One prefix gives eight columns: DIROBRA, for instance, becomes DIROBRANOM, DIROBRANIF and so on
// up to DIROBRACP.
QStringList personaDeAviso(const QString& prefijo)
{
    QStringList columnas;
    for (const char* sufijo : {"NOM", "NIF", "DOM", "TEL", "MAIL", "MUN", "PRO", "CP"})
        columnas.append(prefijo + QLatin1String(sufijo));
    return columnas;
}

// Each entry is a table, its generated key or {} and its other columns. A table added to the
// database needs an entry here, or todasLasTablasEnSuOrden fails; a column added to a table needs
// its name here, or columnas() reports it as unexpected. Neither the order of the entries nor that
// of the columns within them is compared, so both are free.
const QList<TablaEsperada> tablasEsperadas = {
    {"OTROS", "Codigo_Cli",
     esperadas("Categoria,esS,NumColegiado,Colegio,Nombre_Cli,Ape_Cli,NIF,Dirección_Cli,cp,Municipio_Cli,"
               "Provincia_Cli,Tfno_Cli,Tfno_Cli1,TelMovil,Fax_Cli,Correo_Cli,Otros")},
    {"CLIENTES", "Codigo_Cli", datosDePersona + esperadas("esR")},
    {"REPRESENTANTES", "Codigo_Cli", datosDePersona + esperadas("Representacion")},
    {"PROVINCIAS", {}, esperadas("descripción")},
    {"PROVINCIAS_BRENIX", {}, esperadas("descripción")},
    {"Proyectos_A", "PryCod",
     esperadas("Trabajo,Emplazamiento,Municipio,Provincia,EXPNUM,EXPFV,EXPFFO,PRYF1,PRYF2,PRYF3,PRYF4,PRYNTS,"
               "Codigo_Cliente,CLINOM,Codigo_Representante,Codigo_SeguridadSalud,ARQREG,CLINIF,CLIDOM,CLIMUN,CLIPRO,"
               "CLITEL,CLICP,REPNOM,REPNIF,REPDOM,REPMUN,REPPRO,REPTEL,REPCP,EXPREF,ARQSOC,Codigo_Constructor,CONNOM,"
               "APANOM,APACOL")},
    {"Arquitectos_Proyecto", "Id",
     esperadas("PryCod,Codigo_Arq,NumCol,PorPar_Arq,EsAutorProyecto,PerteneceSociedad,EsPropiaSociedad,NumImpreso")},
    {"Autores_Proyecto", "Id", esperadas("PryCod,Codigo_Arq")},
    {"Aparejadores_Proyecto", "Id", esperadas("PryCod,Codigo_Apa")},
    {"Constructores_Proyecto", "Id", esperadas("PryCod,Codigo_Cons")},
    {"Config",
     {},
     esperadas("CodArq1,CodArq2,CodArq3,CodArq4,Arq1Nom,Arq2Nom,Arq3Nom,Arq4Nom,Arq1Col,Arq2Col,Arq3Col,Arq4Col,"
               "CodSoc,SocNom,SocReg,NIF,Domicilio,CP,Municipio,Provincia,Telefono,Fax,TfnMovil,CorreoElectronico,"
               "PaginaWeb,Modulo,IVA,IRPF,AgenciaTributaria")},
    {"Costes", {}, esperadas("CODIGO,TIPO,DESCRIPCION,CT,CC")},
    {"datosA2", "Clave", esperadas("PRYCOD,PRYNOM,OBSDOC,LUGAR,FECHA,TIPODOC") + documentosA2},
    {"A2",
     {},
     esperadas("PRYNOM,PRYDOM,CLIMUN,CLIPRO,CLINOM,EXPNUM,EXPREF,EXPFV,EXPFFO,ARQ1NOM,OBSDOC,LUGAR,FECHA")
         + documentosA2},
    {"datosA1B2", "Clave",
     esperadas("PRYCOD,PRYNOM,OBS1SI,OBS1NO,OBS2SI,OBS2NO,CONDICIONES,LUGAR_A1,FECHA_A1,LUGAR_B2,FECHA_B2,TIPODOC")},
    {"A1B2",
     {},
     esperadas("PRYNOM,PRYDOM,PRYMUN,PRYPRO,ARQ4PAR,PRYF1,PRYF2,PRYF3,PRYF4,OBS1SI,OBS1NO,OBS2SI,OBS2NO,CONDICIONES,"
               "LUGAR_A1,FECHA_A1,LUGAR_B2,FECHA_B2")
         + bloqueCliente + bloqueRepresentante + bloqueSociedad + arquitectosPorHoja},
    {"datosA3", "Clave", esperadas("PRYNOM,PRYCOD,LUGAR,FECHA,TIPODOC") + formularioA3},
    {"A3",
     {},
     esperadas("PRYNOM,PRYDOM,CLIMUN,CLIPRO,CLINOM,EXPNUM,EXPREF,EXPFV,EXPFFO,ARQ1NOM,LUGAR,FECHA") + formularioA3},
    {"datosA4A5", "Clave",
     esperadas("PRYCOD,PRYNOM,TIPODOC,LUGARVIS,FECHAVIS,LUGARA4,FECHAA4,OBS,LUGARA5,FECHAA5") + condicionesA5},
    {"A4",
     {},
     esperadas("AUTOR,PRYNOM,PRYDOM,PRYMUN,PRYPRO,LUGARVIS,FECHAVIS,LUGAR,FECHA") + bloqueCliente + bloqueRepresentante
         + bloqueSociedad + arquitectosPorHoja},
    {"A5", {}, esperadas("PRYNOM,PRYDOM,CLIMUN,CLIPRO,CLINOM,ARQ1NOM,OBS,LUGAR,FECHA") + condicionesA5},
    {"datosB1B3B4", "Clave",
     esperadas("PRYNOM,PRYCOD,NUMFAC,REGCLI,IMPORTE,IVA,TOTAL,IRPF,EURABON,TXTABON,ARQNOM,ARQCOD,ARQNIF,ARQDOM,"
               "ARQMUN,ARQPRO,ARQTEL,ARQCP,AgenciaTributaria,LUGAR,FECHA,TIPODOC")},
    {"Detalle_Factura_Honorarios", "Id", esperadas("Id_Factura,Concepto,Importe")},
    {"B1B3B4",
     {},
     esperadas("ARQ1NOM,ARQ1NIF,ARQ1DOM,ARQ1CP,ARQ1MUN,ARQ1PRO,ARQ1TEL,CLINOM,CLINIF,CLIDOM,CLICP,CLIMUN,CLIPRO,"
               "CLITEL,AgenciaTributaria,NUMFAC,REGCLI,IMPORTE,IVA,TOTAL,IRPF,EURABON,TXTABON,LUGAR,FECHA,Id_Factura")},
    {"datosB4", "Clave", certificadoB4 + esperadas("TipoPerceptor,TipoCertificado")},
    {"B4", {}, certificadoB4},
    {"datosCERTIFICADO", "Clave", esperadas("CodArq,NomArq,Texto,Lugar,Fecha")},
    {"CERTIFICADO", {}, esperadas("CodArq,NomArq,NumColegiado,Colegio,NIF,Direccion,Texto,Lugar,Fecha")},
    {"datosCOORDINADOR_SEGURIDAD_Y_SALUD", "Clave", esperadas("PRYCOD,PRYNOM,LUGARVIS,FECHAVIS,LUGAR,FECHA")},
    {"COORDINADOR_SEGURIDAD_Y_SALUD",
     {},
     esperadas("PRYNOM,PRYDOM,PRYMUN,PRYPRO,COORDINADOR_SYS,LUGARVIS,FECHAVIS,LUGAR,FECHA") + bloqueCliente
         + bloqueRepresentante + bloqueSociedad + arquitectosPorHoja},
    {"datosFinObra", "Clave", esperadas("PRYNOM,PRYCOD,APADEM,LUGAR1,ARQDEM,LUGAR2,FFIN,FECHALICENCIA,FECHA,TIPODOC")},
    {"FinObra",
     {},
     esperadas("PRYNOM,PRYDOM,PRYMUN,CLIPRO,CLINOM,APACOL,APANOM,CONNOM,ARQSNOM,ARQSCOL,AUTOR,APADEM,LUGAR1,ARQDEM,"
               "LUGAR2,FFIN,FECHALICENCIA,FECHA")},
    {"datosCOMUNICADO_DIRECCION_Y_COORDINADOR", "Clave", esperadas("PRYCOD,PRYNOM,LUGAR,FECHA")},
    {"DirectoresObra_Impreso", "Id", esperadas("Id_Impreso,Codigo_DirectorObra")},
    {"DirectoresDeEjecucion_Impreso", "Id", esperadas("Id_Impreso,Codigo_DirectorEjec")},
    {"CoordinadorSS_Impreso", "Id", esperadas("Id_Impreso,Codigo_Coordinador,TipoPerceptor")},
    {"COMUNICADO_DIRECCION_Y_COORDINADOR",
     {},
     bloqueCliente + bloqueRepresentante + esperadas("PRYNOM,PRYDOM,PRYMUN,PRYPRO,LUGAR,FECHA")},
    {"DirectoresObra_Tmp", {}, personaDeAviso(QStringLiteral("DIROBRA"))},
    {"DirectoresDeEjecucion_Tmp", {}, personaDeAviso(QStringLiteral("DIREJEC"))},
    {"CoordinadoresSS_Tmp", {}, personaDeAviso(QStringLiteral("COORSS"))},
    {"Contratos", "Clave", esperadas("Nombre,TipoDocumento,RutaDocumento,PlantillaEmpleada,EsPlantilla")},
};

// The official names of Spain's 50 provinces and of Ceuta and Melilla, which both province lists offer.
const QStringList provinciasOficiales
    = esperadas("Araba/Álava,Albacete,Alicante/Alacant,Almería,Ávila,Badajoz,Illes Balears,Barcelona,Burgos,Cáceres,"
                "Cádiz,Castellón/Castelló,Ciudad Real,Córdoba,A Coruña,Cuenca,Girona,Granada,Guadalajara,Gipuzkoa,"
                "Huelva,Huesca,Jaén,León,Lleida,La Rioja,Lugo,Madrid,Málaga,Murcia,Navarra,Ourense,Asturias,Palencia,"
                "Las Palmas,Pontevedra,Salamanca,Santa Cruz de Tenerife,Cantabria,Segovia,Sevilla,Soria,Tarragona,"
                "Teruel,Toledo,València/Valencia,Valladolid,Bizkaia,Zamora,Zaragoza,Ceuta,Melilla");

// A value written into a column, the kind of value it is stored as and how it reads back.
void filaDeTipo(const char* caso, const char* tabla, const char* columna, const char* valor, const char* tipo,
                const char* leido)
{
    QTest::newRow(caso) << QString::fromUtf8(tabla) << QString::fromUtf8(columna) << QString::fromUtf8(valor)
                        << QString::fromUtf8(tipo) << QString::fromUtf8(leido);
}

// caso becomes the tag that names the row when it fails.
void filaDeClave(const char* caso, const char* tabla, const char* clave)
{
    QTest::newRow(caso) << QString::fromUtf8(tabla) << QString::fromUtf8(clave);
}

} // namespace

// Qt Test runs this once before the first test. If a check here fails, the tests are not run at
// all, so none of them has to look at whether the database exists.
void TestDatabase::initTestCase()
{
    QVERIFY(m_carpeta.isValid());
    const QString fichero = nuevaRuta(QStringLiteral("Usuarios.qst"));
    database::crearBaseDeDatos(fichero);
    m_sesion.establecerCadenaConexion(platform::db::connectionStringFor(fichero));
    // The connection belongs to the session and the pointer only borrows it. The connection string
    // has to be set in the session first, since open() on the next line reads it from there.
    m_conexion = &m_sesion.conexion();
    m_conexion->open(m_sesion.cadenaConexion());
    // What each report code reads, and the owners' answers, as the program registers them at start-up.
    catalogoImpresos::registrarInformes(m_sesion.partes());
    propietarioPersonas::registrar(m_sesion);
    propietarioProyectos::registrar(m_sesion);
    propietarioImpresos::registrar(m_sesion);
    datosConfiguracion::registrarUsos(m_sesion);
    testsupport::registrarListas(m_listas, m_listados);
}

// Runs once after the last test and closes the connection they all shared.
void TestDatabase::cleanupTestCase()
{
    m_conexion->close();
}

// One row per expected table, tagged with the table's name, so a failure names the table at once.
void TestDatabase::columnas_data()
{
    QTest::addColumn<QString>("tabla");
    QTest::addColumn<QString>("clave");
    QTest::addColumn<QStringList>("columnas");
    for (const TablaEsperada& esperada : tablasEsperadas)
        QTest::newRow(qPrintable(esperada.tabla)) << esperada.tabla << esperada.clave << esperada.columnas;
}

// Names are compared exactly, accents and letter case included, so that a column written one way
// by one window and another way by the next one shows up here.
void TestDatabase::columnas()
{
    QFETCH(QString, tabla);
    QFETCH(QString, clave);
    QFETCH(QStringList, columnas);

    const Rows filas = m_conexion->query(QStringLiteral("SELECT name, type, pk FROM pragma_table_info(:tabla)"),
                                         {{QStringLiteral(":tabla"), tabla}});
    const QStringList reales = columna(filas, QStringLiteral("name"));
    QStringList esperadasConClave = columnas;
    if (!clave.isEmpty())
        esperadasConClave.prepend(clave);
    // removeDuplicates returns how many entries it took out. Anything but 0 means the expected
    // list itself names a column twice, or lists the key among the ordinary columns.
    QCOMPARE(esperadasConClave.removeDuplicates(), qsizetype(0));

    QStringList faltan;
    for (const QString& nombre : std::as_const(esperadasConClave)) {
        if (!reales.contains(nombre))
            faltan.append(nombre);
    }
    // Both directions are needed: the first loop finds columns the table lacks, this one finds
    // columns nobody listed.
    QStringList sobran;
    for (const QString& nombre : reales) {
        if (!esperadasConClave.contains(nombre))
            sobran.append(nombre);
    }
    QCOMPARE(faltan, QStringList());
    QCOMPARE(sobran, QStringList());

    QStringList clavesPrimarias;
    for (const auto& fila : filas) {
        if (fila.value(QStringLiteral("pk")).toInt() != 0)
            clavesPrimarias.append(fila.text(QStringLiteral("name")));
    }
    // An empty clave says only that no key is generated. Such a table may still declare another
    // key, so nothing more is asked of it.
    if (clave.isEmpty())
        return;
    QCOMPARE(clavesPrimarias, QStringList {clave});
    const Rows definicion = m_conexion->query(QStringLiteral("SELECT sql FROM sqlite_master WHERE name = :tabla"),
                                              {{QStringLiteral(":tabla"), tabla}});
    QCOMPARE(definicion.size(), 1);
    const QString sql = definicion.first().text(QStringLiteral("sql")).simplified();
    QVERIFY2(sql.contains(clave + QStringLiteral(" INTEGER PRIMARY KEY AUTOINCREMENT")), qPrintable(sql));
}

// First compares the order in which the tables were created with database::tablas(), then that
// list with the expected one. sqlite_sequence is left out because SQLite creates it by itself for
// AUTOINCREMENT keys.
void TestDatabase::todasLasTablasEnSuOrden()
{
    const Rows filas = m_conexion->query(QStringLiteral(
        "SELECT name FROM sqlite_master WHERE type = 'table' AND name <> 'sqlite_sequence' ORDER BY rowid"));
    QCOMPARE(columna(filas, QStringLiteral("name")), database::tablas());

    QStringList esperadas;
    for (const TablaEsperada& esperada : tablasEsperadas)
        esperadas.append(esperada.tabla);
    QStringList creadas = database::tablas();
    // Only the names count in this second comparison, so both lists are sorted first.
    esperadas.sort();
    creadas.sort();
    QCOMPARE(creadas, esperadas);
}

// The tables and columns the build wrote for the start-up's check are those of a new database, every
// one, each in its order, names written as the scripts write them.
void TestDatabase::tablasDelEsquemaComoLasDeUnaBaseNueva()
{
    // Each table becomes one line of text, such as "PROVINCIAS: descripción", on both sides.
    // Comparing the two lists of lines then covers the table names, the order of the tables, the
    // column names and the order of the columns, which cid gives as declared.
    QStringList escritas;
    QStringList creadas;
    for (const QString& tabla :
         columna(m_conexion->query(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT "
                                                  "LIKE 'sqlite%' ORDER BY rowid")),
                 QStringLiteral("name"))) {
        const Rows filas = m_conexion->query(QStringLiteral("SELECT name FROM pragma_table_info(:tabla) ORDER BY cid"),
                                             {{QStringLiteral(":tabla"), tabla}});
        creadas.append(tabla + QStringLiteral(": ") + columna(filas, QStringLiteral("name")).join(u", "));
    }
    for (const platform::db::RequiredTable& tabla : database::tablasDelEsquema()) {
        QStringList columnas;
        for (const char* nombre : tabla.columns)
            columnas.append(QString::fromUtf8(nombre));
        escritas.append(QString::fromUtf8(tabla.name) + QStringLiteral(": ") + columnas.join(u", "));
    }
    QCOMPARE(escritas, creadas);
}

// Every value is written as text, so the kind it ends up as comes from the type declared for its
// column. "12345" in NumColegiado becomes an integer, while "08001" in cp has to stay text, since
// as a number it would read back as 8001. The project share "50" and the year "2008" look like
// numbers too, and show that their columns leave text alone.
void TestDatabase::tiposDeColumna_data()
{
    QTest::addColumn<QString>("tabla");
    QTest::addColumn<QString>("columna");
    QTest::addColumn<QString>("valor");
    QTest::addColumn<QString>("tipo");
    QTest::addColumn<QString>("leido");

    filaDeTipo("visa date is ISO text", "Proyectos_A", "EXPFV", "2008-03-05", "text", "2008-03-05");
    filaDeTipo("end-of-works date is ISO text", "Proyectos_A", "EXPFFO", "2009-12-31", "text", "2009-12-31");
    filaDeTipo("phase flag is 1/0", "Proyectos_A", "PRYF1", "1", "integer", "1");
    filaDeTipo("company flag is 1/0", "OTROS", "esS", "0", "integer", "0");
    filaDeTipo("collegiate number is a number", "OTROS", "NumColegiado", "12345", "integer", "12345");
    filaDeTipo("postal code keeps its zero", "OTROS", "cp", "08001", "text", "08001");
    filaDeTipo("representative code", "CLIENTES", "esR", "-1", "integer", "-1");
    filaDeTipo("module M has decimals", "Config", "Modulo", "485.5", "real", "485.5");
    filaDeTipo("VAT rate is whole", "Config", "IVA", "16", "integer", "16");
    filaDeTipo("project share is text", "Arquitectos_Proyecto", "PorPar_Arq", "50", "text", "50");
    filaDeTipo("project collegiate number is text", "Arquitectos_Proyecto", "NumCol", "00123", "text", "00123");
    filaDeTipo("own-company flag is 1/0", "Arquitectos_Proyecto", "EsPropiaSociedad", "1", "integer", "1");
    filaDeTipo("A2 copies", "datosA2", "NDOC03", "2", "integer", "2");
    filaDeTipo("A2 stored approval is 1/0", "datosA2", "VBDOC01", "1", "integer", "1");
    // The same column name holds different kinds in the two tables: 1 or 0 in the stored datosA2,
    // a printed mark in A2.
    filaDeTipo("A2 printed approval is a mark", "A2", "VBDOC01", "X", "text", "X");
    filaDeTipo("A3 figure kept as shown", "datosA3", "SUP1", "1.234,50", "text", "1.234,50");
    filaDeTipo("A3 coefficient kept as shown", "datosA3", "CT1", "0,80", "text", "0,80");
    filaDeTipo("A5 approval date as typed", "datosA4A5", "FAPMUN", "05/03/2008", "text", "05/03/2008");
    filaDeTipo("invoice amount is a number", "datosB1B3B4", "IMPORTE", "1234.5", "real", "1234.5");
    // A whole number in a column for amounts: it must be stored as real, though it reads back as
    // "150" without decimals.
    filaDeTipo("withholding is a number", "datosB1B3B4", "IRPF", "150", "real", "150");
    filaDeTipo("fee line amount is a number", "Detalle_Factura_Honorarios", "Importe", "300.5", "real", "300.5");
    filaDeTipo("certificate amount kept formatted", "datosB4", "Rendimientos", "1.234,56", "text", "1.234,56");
    filaDeTipo("fiscal year is text", "datosB4", "Ejercicio", "2008", "text", "2008");
    filaDeTipo("end-of-works date as typed", "datosFinObra", "FFIN", "31/12/2009", "text", "31/12/2009");
    filaDeTipo("contract type is text", "Contratos", "TipoDocumento", "1", "text", "1");
    filaDeTipo("contract template flag is 1/0", "Contratos", "EsPlantilla", "1", "integer", "1");
}

// The values each column receives keep their kind: dates and figures stay the text written,
// flags and codes are numbers, amounts are numbers with decimals.
void TestDatabase::tiposDeColumna()
{
    QFETCH(QString, tabla);
    QFETCH(QString, columna);
    QFETCH(QString, valor);
    QFETCH(QString, tipo);
    QFETCH(QString, leido);

    // Never committed, so the row does not outlive the test. Several cases insert into the same
    // table, OTROS for one, and each expects to find its own row alone.
    Transaction transaccion(*m_conexion);
    // SQL cannot bind the names of tables and columns, so they are put into the statement's text,
    // while the value is bound. The columns not named take their defaults, so each table tested
    // must accept a row with just one value given.
    m_conexion->execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (:valor)").arg(tabla, columna),
                        {{QStringLiteral(":valor"), valor}});
    // The column's name stands twice in the query and arg() replaces both. typeof gives the kind
    // SQLite really stored, which the value read back would not show.
    const Rows filas
        = m_conexion->query(QStringLiteral("SELECT typeof(%2) AS tipo, %2 AS valor FROM %1").arg(tabla, columna));
    QCOMPARE(filas.size(), 1);
    QCOMPARE(filas.first().text(QStringLiteral("tipo")), tipo);
    QCOMPARE(filas.first().text(QStringLiteral("valor")), leido);
}

// Ten of the tables with a generated key. That the rest declare theirs the same way is checked in
// columnas(), from their CREATE statements.
void TestDatabase::clavesNoReutilizadas_data()
{
    QTest::addColumn<QString>("tabla");
    QTest::addColumn<QString>("clave");

    filaDeClave("professionals", "OTROS", "Codigo_Cli");
    filaDeClave("clients", "CLIENTES", "Codigo_Cli");
    filaDeClave("representatives", "REPRESENTANTES", "Codigo_Cli");
    filaDeClave("projects", "Proyectos_A", "PryCod");
    filaDeClave("project architects", "Arquitectos_Proyecto", "Id");
    filaDeClave("stored A2", "datosA2", "Clave");
    filaDeClave("stored invoices", "datosB1B3B4", "Clave");
    filaDeClave("fee lines", "Detalle_Factura_Honorarios", "Id");
    filaDeClave("stored notices", "datosCOMUNICADO_DIRECCION_Y_COORDINADOR", "Clave");
    filaDeClave("contracts", "Contratos", "Clave");
}

// A deleted record's code never comes back, not even the highest one: whatever still names it
// must not come to name a new record.
void TestDatabase::clavesNoReutilizadas()
{
    QFETCH(QString, tabla);
    QFETCH(QString, clave);

    Transaction transaccion(*m_conexion);
    // DEFAULT VALUES lets one statement serve all the tables, as long as none of them has a column
    // that must be given a value.
    const QString insertar = QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(tabla);
    const QString mayor = QStringLiteral("SELECT MAX(%2) AS mayor FROM %1").arg(tabla, clave);
    m_conexion->execute(insertar);
    m_conexion->execute(insertar);
    // Two rows in a table that starts empty get keys 1 and 2. Rows left behind by another test
    // would already upset this number.
    QCOMPARE(m_conexion->query(mayor).first().value(QStringLiteral("mayor")).toLongLong(), qlonglong(2));
    QCOMPARE(m_conexion->lastInsertId(), qint64(2));

    // Key 2 is the highest, which is the case that matters. With a plain INTEGER PRIMARY KEY,
    // SQLite would take the highest key present plus one, 1 + 1 = 2, and hand out the deleted key
    // again; AUTOINCREMENT remembers the highest key ever used and gives 3.
    m_conexion->execute(QStringLiteral("DELETE FROM %1 WHERE %2 = 2").arg(tabla, clave));
    m_conexion->execute(insertar);
    QCOMPARE(m_conexion->lastInsertId(), qint64(3));
    QCOMPARE(m_conexion->query(mayor).first().value(QStringLiteral("mayor")).toLongLong(), qlonglong(3));
}

// The architects of a project are rewritten whole at every save; reading them by Id gives them
// back in the order of the last save, whatever rows were deleted before.
void TestDatabase::enlacesEnOrdenDeGuardado()
{
    // The first save gives 5, 9 and 2 the lowest Ids; after the deletion, 9, 2, 7 and 5 get higher
    // ones in that order. The codes are out of numerical order and partly repeated from the first
    // save, so sorting by architect, or reusing freed Ids, could not pass for the order of saving.
    Transaction transaccion(*m_conexion);
    const QString insertar
        = QStringLiteral("INSERT INTO Arquitectos_Proyecto (PryCod, Codigo_Arq) VALUES (:proyecto, :arquitecto)");
    for (const int arquitecto : {5, 9, 2})
        m_conexion->execute(insertar, {{QStringLiteral(":proyecto"), 1}, {QStringLiteral(":arquitecto"), arquitecto}});
    m_conexion->execute(QStringLiteral("DELETE FROM Arquitectos_Proyecto WHERE PryCod = 1"));
    for (const int arquitecto : {9, 2, 7, 5})
        m_conexion->execute(insertar, {{QStringLiteral(":proyecto"), 1}, {QStringLiteral(":arquitecto"), arquitecto}});

    const Rows filas
        = m_conexion->query(QStringLiteral("SELECT Codigo_Arq FROM Arquitectos_Proyecto WHERE PryCod = 1 ORDER BY Id"));
    QCOMPARE(columna(filas, QStringLiteral("Codigo_Arq")), QStringList({"9", "2", "7", "5"}));
}

void TestDatabase::provincias_data()
{
    QTest::addColumn<QString>("tabla");
    QTest::newRow("person windows") << "PROVINCIAS";
    QTest::newRow("project window") << "PROVINCIAS_BRENIX";
}

void TestDatabase::provincias()
{
    QFETCH(QString, tabla);

    // Checks the written list before using it: 50 provinces and two cities. A comma lost between
    // two of its lines would join two names and leave 51.
    QCOMPARE(provinciasOficiales.size(), 52);
    // Read as the windows read the list, with the accented column name unquoted.
    const QStringList nombres = columna(m_conexion->query(QStringLiteral("SELECT descripción FROM %1").arg(tabla)),
                                        QStringLiteral("descripción"));
    QCOMPARE(nombres.size(), 52);
    // Sorted copies are compared, so this test accepts any order of the names; together with the
    // count above, it leaves no room for a missing, extra or repeated one.
    QStringList ordenados = nombres;
    ordenados.sort();
    QStringList oficiales = provinciasOficiales;
    oficiales.sort();
    QCOMPARE(ordenados, oficiales);
    QVERIFY(nombres.contains(QStringLiteral("A Coruña")));
    QVERIFY(nombres.contains(QStringLiteral("Ceuta")));
}

// Both lists must offer the same names in the same order, as the database returns them with no
// ORDER BY. The longest official name, "Santa Cruz de Tenerife", has 22 characters and so fits the
// limit of 25 checked below.
void TestDatabase::listasDeProvinciasIguales()
{
    const QString columnaProvincia = QStringLiteral("descripción");
    const QStringList personas
        = columna(m_conexion->query(QStringLiteral("SELECT descripción FROM PROVINCIAS")), columnaProvincia);
    const QStringList proyectos
        = columna(m_conexion->query(QStringLiteral("SELECT descripción FROM PROVINCIAS_BRENIX")), columnaProvincia);
    QCOMPARE(proyectos, personas);
    // The province boxes take 25 characters.
    for (const QString& nombre : personas)
        QVERIFY2(!nombre.isEmpty() && nombre.size() <= 25, qPrintable(nombre));
}

// A new database holds nothing but the province lists: the start-up creates the settings row and
// the practice enters its own reference costs.
void TestDatabase::tablasVaciasSalvoProvincias()
{
    // Collects the tables that hold rows instead of stopping at the first, so the comparison
    // covers them all. It also relies on the other tests undoing their inserts, since they share
    // this database.
    QStringList conFilas;
    const QStringList tablas = database::tablas();
    for (const QString& tabla : tablas) {
        const Rows filas = m_conexion->query(QStringLiteral("SELECT COUNT(*) AS filas FROM %1").arg(tabla));
        if (filas.first().value(QStringLiteral("filas")).toInt() != 0)
            conFilas.append(tabla);
    }
    // The names come in the order of database::tablas(), so PROVINCIAS has to be created before
    // PROVINCIAS_BRENIX.
    QCOMPARE(conFilas, QStringList({"PROVINCIAS", "PROVINCIAS_BRENIX"}));
}

// Reference costs are also inserted by position, so the column order is part of the format; and a
// code names one cost only.
void TestDatabase::costesPorPosicion()
{
    Transaction transaccion(*m_conexion);
    // With no column names in the statement, the five values go to CODIGO, TIPO, DESCRIPCION, CT
    // and CC as the table declares them. A column added to the table would make the statement
    // fail, and two swapped ones would put values in the wrong place.
    m_conexion->execute(QStringLiteral(
        "INSERT INTO Costes VALUES ('3.5', 'NAVES ALMACENES', 'Naves con instalaciones complejas', 0.8, 0.9)"));
    // SQLite ignores letter case in column names, so Codigo finds CODIGO. Only DESCRIPCION and CC
    // change; the checks below expect CT to keep its 0.8.
    m_conexion->execute(QStringLiteral("UPDATE Costes SET DESCRIPCION = 'Naves', CC = 1.5 WHERE Codigo = '3.5'"));
    const Rows filas = m_conexion->query(
        QStringLiteral("SELECT CODIGO, TIPO, DESCRIPCION, CT, CC, typeof(CT) AS claseCt FROM Costes"));
    QCOMPARE(filas.size(), 1);
    const auto& fila = filas.first();
    QCOMPARE(fila.text(QStringLiteral("CODIGO")), QStringLiteral("3.5"));
    QCOMPARE(fila.text(QStringLiteral("TIPO")), QStringLiteral("NAVES ALMACENES"));
    QCOMPARE(fila.text(QStringLiteral("DESCRIPCION")), QStringLiteral("Naves"));
    QCOMPARE(fila.value(QStringLiteral("CT")).toDouble(), 0.8);
    QCOMPARE(fila.value(QStringLiteral("CC")).toDouble(), 1.5);
    QCOMPARE(fila.text(QStringLiteral("claseCt")), QStringLiteral("real"));

    // The first row is still there, so the same code must be refused. If nothing is thrown, QFAIL
    // records the failure and leaves the test; if something is, the error number tells a broken
    // key from any other failure, such as a mistake in the SQL.
    try {
        m_conexion->execute(QStringLiteral(
            "INSERT INTO Costes VALUES ('3.5', 'NAVES ALMACENES', 'Naves con instalaciones complejas', 0.8, 0.9)"));
        QFAIL("a second cost with the same code was stored");
    } catch (const platform::Error& error) {
        QCOMPARE(error.number(), platform::errors::IntegrityViolation);
    }
}

// Runs the tests with a core application object and no graphical interface, so they need no
// display.
QTEST_GUILESS_MAIN(TestDatabase)
