#include "base/registros.h"
#include "informes/registroImpresos.h"
#include "tests/database/tst_database.h"

using namespace Qt::StringLiterals;
using platform::db::Connection;
using platform::db::Rows;
using platform::db::Transaction;

namespace {

void filaDeUso(const QString& caso, std::function<void(Connection&)> ejecutar)
{
    QTest::newRow(qPrintable(caso)) << Uso {std::move(ejecutar)};
}

datosProfesionales::DatosPersona personaCopiada()
{
    datosProfesionales::DatosPersona persona;
    persona.nombre = u"Ana"_s;
    persona.apellidos = u"Ruiz"_s;
    return persona;
}

void filaDeConsulta(const QString& caso, const QString& sql, const platform::db::Params& parametros)
{
    filaDeUso(caso, [sql, parametros](Connection& conexion) { conexion.query(sql, parametros); });
}

} // namespace

void TestDatabase::consultasDelPrograma_data()
{
    QTest::addColumn<Uso>("uso");

    // Every list and pick list, with no field chosen and searched by each of its fields; and the
    // spreadsheet export of each list type that has one.
    const consultaListas::Definiciones& listas = m_listas;
    const consultasListados::Listados& listados = m_listados;
    for (const consultaListas::TipoConSubtipo& tipo : listas.tipos()) {
        const std::optional<consultaListas::DefinicionLista> lista
            = listas.definicion(tipo.tipoLista, tipo.tipoImpreso);
        QVERIFY(lista);
        const QString nombre
            = QStringList {tipoLista::clave(tipo.tipoLista), tipoImpreso::texto(tipo.tipoImpreso)}.join(u' ').trimmed();
        for (int campo = 0; campo <= lista->campos.size(); ++campo) {
            const consultaListas::Consulta consulta = consultaListas::construirConsulta(*lista, campo, u"1"_s);
            filaDeConsulta(u"list %1, field %2"_s.arg(nombre).arg(campo), consulta.sql, consulta.parametros);
        }
        if (const auto exportacion = consultasListados::exportacion(listados, tipo.tipoLista))
            filaDeConsulta(u"export of "_s + nombre, exportacion->sql, exportacion->parametros);
    }

    // The printed listings, the projects by each date and comparison.
    using namespace consultasListados;
    const auto listado = [](const QString& caso, const Consulta& consulta) {
        filaDeConsulta(u"listing of "_s + caso, consulta.sql, consulta.parametros);
    };
    listado(u"projects"_s, proyectos());
    for (const FechaProyecto fecha : {FechaProyecto::Visado, FechaProyecto::FinObra}) {
        for (const Comparacion comparacion : {Comparacion::Igual, Comparacion::Mayor, Comparacion::Menor,
                                              Comparacion::MayorOIgual, Comparacion::MenorOIgual, Comparacion::Entre}) {
            const FiltroProyectos filtro {true, fecha, comparacion, QDate(2008, 1, 1), QDate(2008, 12, 31)};
            listado(u"projects by date %1, comparison %2"_s.arg(int(fecha)).arg(int(comparacion)), proyectos(filtro));
        }
    }
    listado(u"architects"_s, arquitectos(listados));
    listado(u"architects who are persons"_s, arquitectos(listados, TipoArquitecto::Personas));
    listado(u"architects' companies"_s, arquitectos(listados, TipoArquitecto::Sociedades));
    listado(u"technical architects"_s, aparejadores(listados));
    listado(u"contractors"_s, contratistas(listados));
    listado(u"clients"_s, clientes(listados));
    listado(u"reference costs"_s, costes(listados));

    // What each impreso's report reads: its print table and its sub-reports.
    for (const char* codigo :
         {"A1", "B2", "A2", "A3", "A4", "A5", "CSS", "CFO", "B1", "B3", "B4", "CERTIFICADO", "CDC"}) {
        const QString informe = QString::fromLatin1(codigo);
        filaDeUso(u"report "_s + informe, [this, informe](Connection& conexion) {
            modInformes::leerImpreso(*RegistroImpresos::requerido(m_sesion.partes()), conexion, informe);
        });
    }

    // The data functions of the windows, for the statements they build themselves.
    filaDeUso(u"projects: their technical architects"_s,
              [](Connection& conexion) { datosProyectos::aparejadores(conexion, 1); });
    filaDeUso(u"projects: their contractors"_s,
              [](Connection& conexion) { datosProyectos::constructores(conexion, 1); });
    filaDeUso(u"impresos: the architects' sheets"_s, [](Connection& conexion) {
        hojasArquitectos::escribirHojas(conexion, 1, {u"A1B2"_s, {}}, [](const QString&) {});
    });
    filaDeUso(u"impresos: the practice's place"_s,
              [](Connection& conexion) { datosImpreso::municipioPractica(conexion); });
    filaDeUso(u"withholding certificate: the payer's invoices summed"_s, [](Connection& conexion) {
        // The people it names exist: a save checks them first.
        conexion.execute(u"INSERT INTO OTROS (Codigo_Cli, Categoria) VALUES (1, 'ARQUITECTO')"_s);
        conexion.execute(u"INSERT INTO CLIENTES (Codigo_Cli) VALUES (1)"_s);
        datosB4::CertificadoB4 certificado;
        certificado.codPerceptor = 1;
        certificado.codPagador = 1;
        datosB4::guardarAjeno(conexion, certificado, datosB4::Destino::impresion());
    });
    filaDeUso(u"notice: its coordinators rewritten"_s, [](Connection& conexion) {
        datosComunicado::guardarHistorico(conexion, ImpresoComunicado {}, std::nullopt);
    });
    filaDeUso(u"contracts: the personal templates"_s,
              [](Connection& conexion) { datosContratos::documentosDeTipo(conexion, u"1"_s); });
    filaDeUso(u"settings: an architect's address"_s,
              [](Connection& conexion) { datosSeleccion::leerContactoArquitecto(conexion, 1); });
    filaDeUso(u"architect's changes copied"_s, [this](Connection& conexion) {
        const datosProfesionales::DatosPersona datos = personaCopiada();
        datosProfesionales::ActualizarDatosArquitecto_Configuracion(conexion, 1, false, u"12"_s, datos);
        datosProfesionales::ActualizarDatosArquitecto_Configuracion(conexion, 1, true, u"12"_s, datos);
        copiasEnProyectos::ActualizarDatosArquitecto_Proyecto(*copiasEnProyectos::requeridas(m_sesion.partes()),
                                                              conexion, 1, u"12"_s);
        copiasPersonas::arquitectoEnFacturas(conexion, 1, datos);
        copiasPersonas::arquitectoEnCertificados(conexion, 1, datos);
        copiasEnProyectos::ActualizarDatosConstructor_Proyecto(*copiasEnProyectos::requeridas(m_sesion.partes()),
                                                               conexion, 1, u"Ana Ruiz"_s);
    });
    // Whether a record is in use, and its deletion, for every kind of list that deletes.
    for (const TipoLista tipo : {TipoLista::Proyectos, TipoLista::Arquitectos, TipoLista::Aparejadores,
                                 TipoLista::Contratistas, TipoLista::Clientes, TipoLista::DatosB4,
                                 TipoLista::DatosComunicadoDireccionYCoordinador, TipoLista::DatosB1B3B4}) {
        filaDeUso(u"deletion from list "_s + tipoLista::clave(tipo), [this, tipo](Connection& conexion) {
            borradoRegistros::usos(m_sesion.registros().propietarios, conexion, tipo, 1);
            borradoRegistros::eliminar(m_sesion.registros().propietarios, conexion, tipo, 1);
        });
    }
    filaDeUso(u"a representative in use"_s, [this](Connection& conexion) {
        m_sesion.registros().nombrados.usos(conexion, {RegistroNombrado::Tipo::Representante, 1});
    });
    filaDeUso(u"client's changes copied"_s, [this](Connection& conexion) {
        const datosProfesionales::DatosPersona datos = personaCopiada();
        copiasPersonas::clienteEnCertificados(conexion, 1, datos);
        copiasEnProyectos::ActualizarDatosCliente_Proyecto(*copiasEnProyectos::requeridas(m_sesion.partes()), conexion,
                                                           1, datos, datosClientes::Representante {2, datos, {}});
    });
}

// The statements the lists, listings, reports and data functions run, in their own letter case, on
// the schema: a name that one of them spells differently, or a function or collation the program's
// connection lacks, fails here.
void TestDatabase::consultasDelPrograma()
{
    QFETCH(Uso, uso);
    Transaction transaccion(*m_conexion);
    try {
        uso.ejecutar(*m_conexion);
    } catch (const platform::Error& error) {
        QFAIL(qPrintable(error.description()));
    }
}

// Every step of the updater's migration passes on a database made new: its changes are there already
// and its statements name the schema's tables and columns.
void TestDatabase::migracionSobreBaseNueva()
{
    const QString fichero = nuevaRuta(u"migracion.qst"_s);
    database::crearBaseDeDatos(fichero);
    platform::db::ExclusiveAccess bd(fichero);
    QStringList fallos;
    for (const modMigracion::Fallo& fallo : modMigracion::migrar(bd, [](const QString&) {}))
        fallos.append(u"%1: %2"_s.arg(fallo.linea).arg(fallo.descripcion));
    QVERIFY2(fallos.isEmpty(), qPrintable(fallos.join(u'\n')));
}

// The sample practice loads into a new database, and its stored A3 holds in each column what the
// window writes there: a row's reference cost (C. REF.) is surface x Ct x Cc x Cr x M, its cost per
// square metre that cost over the surface, and the totals follow from the rows.
void TestDatabase::muestraComoLaGuardanSusVentanas()
{
    const QString fichero = nuevaRuta(u"muestra.qst"_s);
    database::crearBaseDeDatos(fichero);
    Connection conexion;
    conexion.open(platform::db::connectionStringFor(fichero));
    muestra::cargar(conexion);

    const Rows filas = conexion.query(u"SELECT * FROM datosA3"_s);
    QVERIFY(!filas.isEmpty());
    for (const auto& fila : filas) {
        const auto cifra = [&fila](const QString& columna) {
            const std::optional<double> valor = formatoNumeros::leer(fila.text(columna));
            return valor.value_or(-1);
        };
        const double modulo = cifra(u"MODULO"_s);
        double superficie = 0;
        double costesReferencia = 0;
        for (int n = 1; n <= 6; ++n) {
            const auto columna = [n](const char* nombre) {
                return QString::fromLatin1(nombre) + QString::number(n);
            };
            const double referencia = formatoNumeros::redondear(
                cifra(columna("SUP")) * cifra(columna("CT")) * cifra(columna("CC")) * cifra(columna("CR")) * modulo, 2);
            QCOMPARE(cifra(columna("CREF")), referencia);
            QCOMPARE(cifra(columna("COSTE")), formatoNumeros::redondear(referencia / cifra(columna("SUP")), 2));
            superficie += cifra(columna("SUP"));
            costesReferencia += referencia;
        }
        QCOMPARE(cifra(u"SUP"_s), superficie);
        QCOMPARE(cifra(u"CREF"_s), formatoNumeros::redondear(costesReferencia, 2));
        QCOMPARE(cifra(u"COSTE_TOTAL"_s), formatoNumeros::redondear(costesReferencia / superficie, 2));
    }

    // No text is longer than the box that wrote it, whose limit is the column's width.
    const QRegularExpression ancho(u"^VARCHAR\\((\\d+)\\)$"_s, QRegularExpression::CaseInsensitiveOption);
    for (const auto& tabla : conexion.query(u"SELECT name FROM sqlite_master WHERE type = 'table'"_s)) {
        const QString nombre = tabla.text(u"name"_s);
        for (const auto& columna : conexion.query(u"PRAGMA table_info(\"%1\")"_s.arg(nombre))) {
            const QRegularExpressionMatch limite = ancho.match(columna.text(u"type"_s));
            if (!limite.hasMatch())
                continue;
            const QString campo = columna.text(u"name"_s);
            const Rows largo = conexion.query(u"SELECT MAX(LENGTH(\"%1\")) AS largo FROM \"%2\""_s.arg(campo, nombre));
            QVERIFY2(largo.first().value(u"largo"_s).toInt() <= limite.captured(1).toInt(),
                     qPrintable(u"%1.%2"_s.arg(nombre, campo)));
        }
    }

    // The projects as their window stores them: an expedient number of digits and at most one "-",
    // every task ticked or not, shares written "###0.00" that add up to 100, and ARQREG naming the
    // one row of the list that is the practice's own company, a company.
    for (const auto& proyecto : conexion.query(u"SELECT * FROM Proyectos_A"_s)) {
        const QString cual = u"proyecto %1"_s.arg(proyecto.text(u"PryCod"_s));
        QVERIFY2(QRegularExpression(u"^\\d*-?\\d*$"_s).match(proyecto.text(u"EXPNUM"_s)).hasMatch(), qPrintable(cual));
        for (const char* tarea : {"PRYF1", "PRYF2", "PRYF3", "PRYF4"})
            QVERIFY2(!proyecto.isNull(QString::fromLatin1(tarea)), qPrintable(cual));
        const Rows arquitectos = conexion.query(
            u"SELECT A.*, O.esS FROM Arquitectos_Proyecto A JOIN OTROS O ON O.Codigo_Cli = A.Codigo_Arq "
            "WHERE A.PryCod = :codigo ORDER BY A.Id"_s,
            {{u":codigo"_s, proyecto.value(u"PryCod"_s)}});
        double suma = 0;
        QList<qint64> propias;
        for (const auto& arquitecto : arquitectos) {
            for (const char* marca : {"EsAutorProyecto", "PerteneceSociedad", "EsPropiaSociedad"})
                QVERIFY2(!arquitecto.isNull(QString::fromLatin1(marca)), qPrintable(cual));
            if (arquitecto.value(u"EsPropiaSociedad"_s).toBool()) {
                QVERIFY2(arquitecto.value(u"esS"_s).toBool(), qPrintable(cual));
                QVERIFY2(!arquitecto.value(u"PerteneceSociedad"_s).toBool(), qPrintable(cual));
                propias.append(arquitecto.value(u"Codigo_Arq"_s).toLongLong());
                continue;
            }
            const QString parte = arquitecto.text(u"PorPar_Arq"_s);
            QVERIFY2(QRegularExpression(u"^\\d+,\\d\\d$"_s).match(parte).hasMatch(), qPrintable(cual + u' ' + parte));
            suma += formatoNumeros::leer(parte).value_or(0);
        }
        QVERIFY2(arquitectos.isEmpty() || qFuzzyCompare(suma, 100.0), qPrintable(cual));
        QVERIFY2(propias.size() <= 1, qPrintable(cual));
        if (propias.isEmpty())
            QVERIFY2(proyecto.isNull(u"ARQREG"_s), qPrintable(cual));
        else
            QCOMPARE(proyecto.value(u"ARQREG"_s).toLongLong(), propias.first());
    }

    // NIF and CIF pass the checks of the windows that typed them: a person's control letter, a
    // company's control character (the check shows no message).
    testsupport::ScopedDialogs dialogos;
    for (const char* tabla : {"OTROS", "CLIENTES", "REPRESENTANTES"}) {
        for (const auto& persona : conexion.query(u"SELECT NIF FROM %1"_s.arg(QString::fromLatin1(tabla)))) {
            const QString nif = persona.text(u"NIF"_s);
            if (nif.isEmpty())
                continue;
            if (nif.front().isDigit())
                QCOMPARE(nif.right(1), modFunciones::calcularLetraNIF(nif.left(8).toInt()));
            else
                QVERIFY2(modFunciones::validarCIF(nif), qPrintable(nif));
        }
    }
    QVERIFY(dialogos->verifyAllConsumed());
}

// Sorting collations are registered on the program's connections and named in the queries; one
// named in the schema would keep the stock tools from writing the file.
void TestDatabase::sinIntercalacionesPropias()
{
    const Rows filas = m_conexion->query(QStringLiteral("SELECT name, sql FROM sqlite_master WHERE sql IS NOT NULL"));
    for (const auto& fila : filas)
        QVERIFY2(!fila.text(QStringLiteral("sql")).contains(QLatin1String("COLLATE"), Qt::CaseInsensitive),
                 qPrintable(fila.text(QStringLiteral("name"))));
}

// The practice's own tools must be able to open, read and change the file.
void TestDatabase::herramientaSqlite3()
{
    const QString sqlite3 = QStandardPaths::findExecutable(QStringLiteral("sqlite3"));
    QVERIFY2(!sqlite3.isEmpty(), "the sqlite3 command-line tool is not installed");
    const QString fichero = nuevaRuta(QStringLiteral("herramienta.qst"));
    database::crearBaseDeDatos(fichero);

    QProcess proceso;
    proceso.start(sqlite3,
                  {QStringLiteral("-bail"), fichero,
                   QStringLiteral("PRAGMA integrity_check;"
                                  "INSERT INTO OTROS (Categoria, Nombre_Cli, \"Dirección_Cli\") "
                                  "VALUES ('ARQUITECTO', 'Ana', 'Calle Mayor 1');"
                                  "SELECT Codigo_Cli FROM OTROS;"
                                  "SELECT descripción FROM PROVINCIAS ORDER BY descripción LIMIT 1;"
                                  "SELECT COUNT(*) FROM PROVINCIAS_BRENIX;")});
    QVERIFY(proceso.waitForFinished(60000));
    QCOMPARE(proceso.exitStatus(), QProcess::NormalExit);
    QCOMPARE(proceso.readAllStandardError(), QByteArray());
    QCOMPARE(proceso.exitCode(), 0);
    QCOMPARE(QString::fromUtf8(proceso.readAllStandardOutput()), QStringLiteral("ok\n1\nA Coruña\n52\n"));

    Connection conexion;
    conexion.open(platform::db::connectionStringFor(fichero));
    const Rows filas = conexion.query(QStringLiteral("SELECT Nombre_Cli, Dirección_Cli FROM OTROS"));
    QCOMPARE(filas.size(), 1);
    QCOMPARE(filas.first().text(QStringLiteral("Nombre_Cli")), QStringLiteral("Ana"));
    QCOMPARE(filas.first().text(QStringLiteral("Dirección_Cli")), QStringLiteral("Calle Mayor 1"));
}

void TestDatabase::rechazaFicheroExistente_data()
{
    QTest::addColumn<QString>("fichero");
    QTest::newRow("file of another program") << nuevaRuta(QStringLiteral("existente.qst"));
    QTest::newRow("database in use") << nuevaRuta(QStringLiteral("Usuarios.qst"));
}

// An existing file is never overwritten, whatever it holds.
void TestDatabase::rechazaFicheroExistente()
{
    QFETCH(QString, fichero);
    if (!QFileInfo::exists(fichero)) {
        QFile otro(fichero);
        QVERIFY(otro.open(QIODevice::WriteOnly));
        otro.write("datos de otro programa");
    }
    QFile existente(fichero);
    QVERIFY(existente.open(QIODevice::ReadOnly));
    const QByteArray antes = existente.readAll();
    existente.close();

    try {
        database::crearBaseDeDatos(fichero);
        QFAIL("an existing file was overwritten");
    } catch (const platform::Error& error) {
        QCOMPARE(error.number(), platform::errors::FileAlreadyExists);
    }
    QVERIFY(existente.open(QIODevice::ReadOnly));
    QCOMPARE(existente.readAll(), antes);
}

void TestDatabase::carpetaInexistente()
{
    const QString fichero = nuevaRuta(QStringLiteral("no/existe/Usuarios.qst"));
    QVERIFY_THROWS_EXCEPTION(platform::Error, database::crearBaseDeDatos(fichero));
    QVERIFY(!QFileInfo::exists(fichero));
}

// The file appears complete under its name, with no journal or half-built copy beside it.
void TestDatabase::noDejaFicherosAuxiliares()
{
    QTemporaryDir carpeta;
    QVERIFY(carpeta.isValid());
    database::crearBaseDeDatos(carpeta.filePath(QStringLiteral("Usuarios.qst")));
    QCOMPARE(QDir(carpeta.path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList {QStringLiteral("Usuarios.qst")});
}

void TestDatabase::versionPorNumeroYForma_data()
{
    QTest::addColumn<QString>("cambios"); // statements run on a new database
    QTest::addColumn<bool>("volcada"); // then rebuilt from the sqlite3 tool's .dump
    QTest::addColumn<database::VersionDeLaBase>("esperada");
    QTest::addColumn<bool>("completa"); // every table and column of the schema

    using enum database::VersionDeLaBase;
    QTest::newRow("new") << QString() << false << Actual << true;
    QTest::newRow("rebuilt from a dump") << QString() << true << SinNumero << true;
    QTest::newRow("no number, every table and column") << u"PRAGMA user_version = 0"_s << false << SinNumero << true;
    QTest::newRow("no number, names in another case")
        << u"ALTER TABLE CLIENTES RENAME COLUMN TelMovil TO TELMOVIL; PRAGMA user_version = 0"_s << false << SinNumero
        << true;
    QTest::newRow("no number, a table missing")
        << u"DROP TABLE Aparejadores_Proyecto; PRAGMA user_version = 0"_s << false << Anterior << false;
    QTest::newRow("a column missing, rebuilt from a dump")
        << u"ALTER TABLE datosFinObra DROP COLUMN FECHALICENCIA"_s << true << Anterior << false;
    QTest::newRow("a later number") << u"PRAGMA user_version = %1"_s.arg(versionEsquema + 1) << false << Posterior
                                    << true;
    // What a practice or SQLite adds is no other version: the start-up, the restore and the updater
    // take such a database for the program's alike.
    QTest::newRow("indexes, statistics, a view, a trigger, a table and a column of its own")
        << u"CREATE INDEX ix_nif ON CLIENTES (NIF); ANALYZE; CREATE VIEW Todos AS SELECT * FROM OTROS; "
           "CREATE TRIGGER sinCambios BEFORE UPDATE ON Config BEGIN SELECT RAISE(IGNORE); END; "
           "CREATE TABLE Notas (Texto TEXT); ALTER TABLE Proyectos_A ADD COLUMN Archivo TEXT"_s
        << false << Actual << true;
    QTest::newRow("the same without a number, rebuilt from a dump")
        << u"CREATE INDEX ix_nif ON CLIENTES (NIF); ANALYZE; CREATE TABLE Notas (Texto TEXT)"_s << true << SinNumero
        << true;
    QTest::newRow("no settings table: not the program's, for the damage checks")
        << u"DROP TABLE Config; PRAGMA user_version = 0"_s << false << Actual << false;
}

// What a database is, told by the version it records and, where it records none, by its shape; the
// shape is compared with a schema built in memory, which leaves no file in the temporary folder.
void TestDatabase::versionPorNumeroYForma()
{
    QFETCH(QString, cambios);
    QFETCH(bool, volcada);
    QFETCH(database::VersionDeLaBase, esperada);
    QFETCH(bool, completa);
    QTemporaryDir carpeta;
    const QString nueva = carpeta.filePath(u"nueva.qst"_s);
    database::crearBaseDeDatos(nueva);
    if (!cambios.isEmpty()) {
        Connection conexion;
        conexion.open(platform::db::connectionStringFor(nueva));
        conexion.executeScript(cambios);
        conexion.close();
    }
    QString fichero = nueva;
    if (volcada) {
        fichero = carpeta.filePath(u"volcada.qst"_s);
        QCOMPARE(testsupport::rehacerConVolcado(nueva, fichero), QString());
    }
    QTemporaryDir temporales;
    const QByteArray tmpdir = qgetenv("TMPDIR");
    qputenv("TMPDIR", QFile::encodeName(temporales.path()));
    const auto devolver = qScopeGuard([&tmpdir] { qputenv("TMPDIR", tmpdir); });

    Connection conexion;
    conexion.open(platform::db::connectionStringFor(fichero));
    const database::VersionDeLaBase version = database::versionDeLaBase(conexion);
    const auto falta = database::faltaEnEsquema(conexion);
    conexion.close();

    QCOMPARE(version, esperada);
    QVERIFY2(!falta == completa, qPrintable(falta.value_or(u"nothing missing"_s)));
    QCOMPARE(QDir(temporales.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
}
