/*
 * Checks the builder that spreads a project's architects over printed sheets, three to a sheet,
 * and writes one row per sheet to the form's print table. Before each test or data row a fresh
 * database is filled with the fixture persons; crearProyecto then adds project 1, and imprimir
 * runs the builder on a connection of its own and commits. The tests read back the sheet rows, the
 * sheet numbers left on the project's architect rows and the collected warnings. The client and
 * representative block is the exception: it is called directly on a row in memory, with no sheet
 * printed.
 */
#include "impresos/common/hojasArquitectos.h"
#include "platform/core/error.h"
#include "platform/db/connection.h"
#include "tests/support/freshdatabase.h"

#include <QTest>

using namespace Qt::StringLiterals;
using platform::db::Connection;
using platform::db::Rows;
using testsupport::textoDe;

namespace {

// Warnings are compared as whole strings, so the line break and the missing final full stop are
// part of what is expected. This one comes once per print, when no row is left to number: a
// project with no architects, or with only the practice's own company.
const QString SinArquitectos = u"El proyecto seleccionado no tiene arquitectos asignados.\n"
                               "Por favor, antes de continuar edite el proyecto e incluya al menos un arquitecto"_s;
// Expected once per sheet, not once per print: four architects make two sheets and so two of
// these.
const QString ProyectoNoHallado = u"No se han podido cargar los datos del proyecto asociado al impreso"_s;
// Expected for an architect row whose code finds no person. A row without a code produces no
// warning.
const QString ArquitectoNoHallado
    = u"No se han podido cargar los datos del arquitecto seleccionado [arquitectos del proyecto]"_s;

// Architects 1 to 7 are persons named by number; 8 and 9 are architects' companies; 20 to 22 are
// the practice's companies with different addresses. Clients: 1 alone (esR Null), 2 alone (esR -1),
// 3 a company with a representative; representatives 1 (named) and 2 (without a name).
const char* const Personas = R"(
INSERT INTO OTROS (Codigo_Cli, Categoria, esS, Nombre_Cli, Ape_Cli, Colegio) VALUES
    (1, 'ARQUITECTO', 0, 'Uno', NULL, 'COA Madrid'), (2, 'Arquitecto', 0, 'Dos', NULL, NULL),
    (3, 'ARQUITECTO', 0, 'Tres', NULL, NULL), (4, 'ARQUITECTO', 0, 'Cuatro', NULL, NULL),
    (5, 'ARQUITECTO', 0, 'Cinco', NULL, NULL), (6, 'ARQUITECTO', 0, 'Seis', NULL, NULL),
    (7, 'ARQUITECTO', 0, ' Siete ', 'Bis', NULL);
INSERT INTO OTROS (Codigo_Cli, Categoria, esS, Nombre_Cli, "Dirección_Cli", Municipio_Cli) VALUES
    (8, 'ARQUITECTO', 1, 'Taller Ocho SLP', 'Calle Ocho 8', 'Ocaña'),
    (9, 'ARQUITECTO', 1, 'Nueve Arquitectos SLP', 'Calle Nueve 9', 'Noblejas');
INSERT INTO OTROS (Codigo_Cli, Categoria, esS, NumColegiado, Nombre_Cli, "Dirección_Cli", Municipio_Cli) VALUES
    (20, 'ARQUITECTO', 1, 4321, 'Estudio Sur SLP', ' Calle Sol 2 ', 'Toledo'),
    (21, 'ARQUITECTO', 1, 77, 'Estudio Luna SLP', 'Calle Luna 1', '  '),
    (22, 'ARQUITECTO', 1, NULL, 'Estudio Ávila SLP', NULL, 'Ávila'),
    (23, 'CONSTRUCTOR', 1, 5, 'Obras SA', 'Calle Obra', 'Yepes');
INSERT INTO CLIENTES (Codigo_Cli, Nombre_Cli, Ape_Cli, NIF, "Dirección_Cli", Municipio_Cli, Provincia_Cli, cp,
    Tfno_Cli, Correo_Cli, esR) VALUES
    (1, 'Luis', 'Mora', NULL, 'Calle Real 1', 'Illescas', 'Toledo', '45200', '925000000', 'luis@correo.es', NULL),
    (2, 'Construcciones Gil SA', NULL, 'A1111', NULL, NULL, NULL, NULL, NULL, NULL, -1),
    (3, 'Obras Norte SL', '', 'B2222', 'Avenida 5', 'Madrid', 'Madrid', '28001', '910000000', NULL, 1);
INSERT INTO REPRESENTANTES (Codigo_Cli, Nombre_Cli, Ape_Cli, NIF, "Dirección_Cli", Representacion) VALUES
    (1, 'Rosa', 'Díaz', '1234Z', 'Calle Rosa 3', 'Administradora'),
    (2, NULL, '  ', NULL, NULL, NULL),
    (3, 'Pablo', 'Ruiz', NULL, NULL, '');
)";

} // namespace

// The sheet print builder on a small database: the numbering, the sheets, and each shared block.
class TestHojasArquitectos : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this before each test function and again before each data row, so rows never
    // see each other's project or sheets.
    void init();

    void hojas_data();
    void hojas();
    void proyectoBorrado_avisaEnCadaHoja();

    void clienteRepresentante_data();
    void clienteRepresentante();
    void sociedad_data();
    void sociedad();
    void domicilioArquitectos_data();
    void domicilioArquitectos();
    void arquitecto_columnasDelEnlace();

    void bloqueFormulario_reemplazaYCompletaLaFila();
    void fallo_enLaSegundaHojaSePropagaYNoQuedaNada();
    void tablaFueraDeLaLista_seRechaza();

private:
    // A project 1 with the given client, representative and practice company, and one architect
    // row per code in the list ("P" the practice's own company 20 with a stale sheet number 7,
    // "N" a row without a code, a number the architect's code).
    void crearProyecto(const QStringList& arquitectos, const QVariant& cliente = {}, const QVariant& representante = {},
                       const QVariant& sociedad = {});
    // Runs the builder in a committed transaction; the warnings are collected in m_avisos.
    int imprimir(const hojasArquitectos::Formulario& formulario = {u"A1B2"_s, {}});
    // Returns whole rows, so a test can also check that a column was left Null. The table name is
    // the one in imprimir's default form.
    Rows hojasEscritas() const { return m_bd->query(u"SELECT * FROM A1B2"_s); }
    // Gives one entry per architect row of the project, with "<Null>" where no number was written.
    QStringList numerosDeHoja() const;

    std::unique_ptr<testsupport::FreshDatabase> m_bd;
    // Grows with each imprimir call until it is cleared; a test that prints twice and wants only
    // the second run's warnings must empty it in between.
    QStringList m_avisos;
};

// The fixture is loaded before any project exists, so each test can still alter the persons or add
// its own project 1.
void TestHojasArquitectos::init()
{
    m_bd = std::make_unique<testsupport::FreshDatabase>();
    QVERIFY(m_bd->isValid());
    // The script holds several statements and accented column names such as Dirección_Cli, so it
    // must be decoded as UTF-8 for the names to match the schema.
    m_bd->run(QString::fromUtf8(Personas));
    m_avisos.clear();
}

// Call it once per test, since the project code is fixed at 1, the one imprimir prints. Omitted
// arguments are invalid QVariants and are stored as Null. Codes are not checked here, which lets a
// test pass 99 to stand for a deleted client, representative, company or architect.
void TestHojasArquitectos::crearProyecto(const QStringList& arquitectos, const QVariant& cliente,
                                         const QVariant& representante, const QVariant& sociedad)
{
    // Provincia is stored as Null on purpose: hojas expects PRYPRO to come out Null, not as empty
    // text.
    m_bd->execute(u"INSERT INTO Proyectos_A (PryCod, Trabajo, Emplazamiento, Municipio, Provincia, Codigo_Cliente,"
                  " Codigo_Representante, ARQREG) VALUES (1, 'Vivienda', 'Calle Mayor 3', 'Yepes', NULL, :Cliente,"
                  " :Representante, :Sociedad)"_s,
                  {{u":Cliente"_s, cliente}, {u":Representante"_s, representante}, {u":Sociedad"_s, sociedad}});
    // The list order matters: rows are inserted in it, and both the numbering and the slots on the
    // sheets are expected to follow it.
    for (const QString& codigo : arquitectos) {
        const bool propia = codigo == u"P"_s;
        // "P" becomes code 20 and "N" becomes Null; anything else must be a number, because toInt
        // turns other text into 0 without complaint.
        const QVariant arquitecto = propia ? QVariant(20) : codigo == u"N"_s ? QVariant() : QVariant(codigo.toInt());
        // Only the "P" row starts with a sheet number. Finding the 7 still there after printing
        // shows that the builder neither numbers that row nor clears it.
        m_bd->execute(u"INSERT INTO Arquitectos_Proyecto (PryCod, Codigo_Arq, EsPropiaSociedad, NumImpreso)"
                      " VALUES (1, :Codigo, :Propia, :Numero)"_s,
                      {{u":Codigo"_s, arquitecto},
                       {u":Propia"_s, propia ? 1 : 0},
                       {u":Numero"_s, propia ? QVariant(7) : QVariant()}});
    }
}

// Returns the builder's count of sheets written, which is 0 when there is nobody to number or the
// project cannot be loaded.
int TestHojasArquitectos::imprimir(const hojasArquitectos::Formulario& formulario)
{
    Connection conexion;
    conexion.open(m_bd->connectionString());
    // Declared after the connection, so it is destroyed first. If the builder throws, commit is
    // skipped, and the failure test relies on the unfinished transaction leaving no sheets or
    // numbers behind.
    platform::db::Transaction transaccion(conexion);
    const int hojas = hojasArquitectos::escribirHojas(conexion, 1, formulario,
                                                      [this](const QString& aviso) { m_avisos.append(aviso); });
    // The tests read the results through m_bd and not through this connection, so the work has to
    // be committed before returning.
    transaccion.commit();
    conexion.close();
    return hojas;
}

QStringList TestHojasArquitectos::numerosDeHoja() const
{
    QStringList numeros;
    // Ordering by Id gives the insertion order, so entry n here belongs to entry n of the list
    // handed to crearProyecto.
    for (const auto& fila : m_bd->query(u"SELECT NumImpreso FROM Arquitectos_Proyecto ORDER BY Id"_s))
        numeros.append(textoDe(fila.value(u"NumImpreso"_s)));
    return numeros;
}

// Each row gives the architect list, the number expected on each architect row, the three names
// expected on each sheet joined by "|", and the warnings.
void TestHojasArquitectos::hojas_data()
{
    QTest::addColumn<QStringList>("arquitectos");
    QTest::addColumn<QStringList>("numeros");
    QTest::addColumn<QStringList>("hojas");
    QTest::addColumn<QStringList>("avisos");

    const QString n = u"<Null>"_s;
    QTest::newRow("sin arquitectos") << QStringList() << QStringList() << QStringList() << QStringList {SinArquitectos};
    // The own company does not count as an architect, so this prints nothing and warns just like
    // an empty project, and its old 7 stays.
    QTest::newRow("solo la propia sociedad")
        << QStringList {u"P"_s} << QStringList {u"7"_s} << QStringList() << QStringList {SinArquitectos};
    QTest::newRow("uno") << QStringList {u"1"_s} << QStringList {u"1"_s} << QStringList {u"Uno|<Null>|<Null>"_s}
                         << QStringList();
    // "P" takes no place: 1, 2 and 3 still fill one sheet, although the own company's row stands
    // between them.
    QTest::newRow("tres y la propia sociedad en medio")
        << QStringList {u"1"_s, u"P"_s, u"2"_s, u"3"_s} << QStringList {u"1"_s, u"7"_s, u"1"_s, u"1"_s}
        << QStringList {u"Uno|Dos|Tres"_s} << QStringList();
    // The fourth architect opens sheet 2. The codes run downwards to show that the order of the
    // rows decides, not the order of the codes.
    QTest::newRow("cuatro") << QStringList {u"4"_s, u"3"_s, u"2"_s, u"1"_s}
                            << QStringList {u"1"_s, u"1"_s, u"1"_s, u"2"_s}
                            << QStringList {u"Cuatro|Tres|Dos"_s, u"Uno|<Null>|<Null>"_s} << QStringList();
    // A row without a code does use up a place: 1, 2 and "N" are sheet 1, then 3, 4 and 5 are
    // sheet 2 with "P" skipped, and 6 is alone on sheet 3.
    QTest::newRow("siete con un código nulo y la propia sociedad")
        << QStringList {u"1"_s, u"2"_s, u"N"_s, u"3"_s, u"P"_s, u"4"_s, u"5"_s, u"6"_s}
        << QStringList {u"1"_s, u"1"_s, u"1"_s, u"2"_s, u"7"_s, u"2"_s, u"2"_s, u"3"_s}
        << QStringList {u"Uno|Dos|"_s + n, u"Tres|Cuatro|Cinco"_s, u"Seis|<Null>|<Null>"_s} << QStringList();
    // The missing 99 is numbered and uses up a place on sheet 1, but leaves no gap among the
    // names: Dos moves up to slot 2 and slot 3 stays Null. "Siete  Bis" has two blanks because the
    // stored name ends in one; only the outer blanks of the joined name go.
    QTest::newRow("siete con un arquitecto borrado")
        << QStringList {u"1"_s, u"99"_s, u"2"_s, u"3"_s, u"4"_s, u"5"_s, u"7"_s}
        << QStringList {u"1"_s, u"1"_s, u"1"_s, u"2"_s, u"2"_s, u"2"_s, u"3"_s}
        << QStringList {u"Uno|Dos|"_s + n, u"Tres|Cuatro|Cinco"_s, u"Siete  Bis|<Null>|<Null>"_s}
        << QStringList {ArquitectoNoHallado};
}

// Client 1 acts for himself, so his name is expected in the representative's column of every
// sheet.
void TestHojasArquitectos::hojas()
{
    QFETCH(QStringList, arquitectos);
    QFETCH(QStringList, numeros);
    QFETCH(QStringList, hojas);
    QFETCH(QStringList, avisos);
    crearProyecto(arquitectos, 1);

    // The row count of the expected sheets doubles as the expected return value, 0 included.
    QCOMPARE(imprimir(), hojas.size());

    QCOMPARE(numerosDeHoja(), numeros);
    QCOMPARE(m_avisos, avisos);
    QStringList escritas;
    for (const auto& fila : hojasEscritas()) {
        escritas.append(textoDe(fila.value(u"ARQ1NOM"_s)) + u'|' + textoDe(fila.value(u"ARQ2NOM"_s)) + u'|'
                        + textoDe(fila.value(u"ARQ3NOM"_s)));
        // Every sheet carries the same project and client blocks, and nothing of a fourth slot.
        QCOMPARE(fila.value(u"PRYNOM"_s), QVariant(u"Vivienda"_s));
        QCOMPARE(fila.value(u"PRYPRO"_s), QVariant());
        QCOMPARE(fila.value(u"REPNOM"_s), QVariant(u"Luis Mora"_s));
        QCOMPARE(fila.value(u"ARQ4PAR"_s), QVariant());
    }
    QCOMPARE(escritas, hojas);

    // Printing again without changing the project writes the same numbers.
    m_bd->execute(u"DELETE FROM A1B2"_s);
    m_avisos.clear();
    // The first run left numbers on the architect rows, so this run starts from a different state
    // and must still reach the same result.
    QCOMPARE(imprimir(), hojas.size());
    QCOMPARE(numerosDeHoja(), numeros);
}

// The architect rows outlive their project here. Numbering does not depend on loading the project,
// so the four rows still get 1, 1, 1 and 2, while both sheets are given up with a warning each.
void TestHojasArquitectos::proyectoBorrado_avisaEnCadaHoja()
{
    crearProyecto({u"1"_s, u"2"_s, u"3"_s, u"4"_s}, 1);
    m_bd->execute(u"DELETE FROM Proyectos_A"_s);

    QCOMPARE(imprimir(), 0);

    QCOMPARE(m_avisos, (QStringList {ProyectoNoHallado, ProyectoNoHallado}));
    QVERIFY(hojasEscritas().isEmpty());
    QCOMPARE(numerosDeHoja(), (QStringList {u"1"_s, u"1"_s, u"1"_s, u"2"_s}));
}

// The expected texts tell "<Null>", a column never written or written as Null, from an empty part,
// a column written as empty text.
void TestHojasArquitectos::clienteRepresentante_data()
{
    QTest::addColumn<QVariant>("cliente");
    QTest::addColumn<QVariant>("representante");
    // CLINOM|CLINIF|CLIEMAIL, REPNOM|REPNIF|REPDOM, TIPOREP|REPRES|REPRESNO
    QTest::addColumn<QString>("clienteEsperado");
    QTest::addColumn<QString>("representanteEsperado");
    QTest::addColumn<QString>("marcas");

    const QString nulos = u"<Null>|<Null>|<Null>"_s;
    // A client alone fills the REP columns and leaves the CLI columns Null. The project names
    // representative 1, who must be ignored; the client's missing NIF comes out as empty text.
    QTest::newRow("cliente solo, esR nulo")
        << QVariant(1) << QVariant(1) << nulos << u"Luis Mora||Calle Real 1"_s << u"<Null>||X"_s;
    // An esR of -1 counts as alone, the same as Null.
    QTest::newRow("cliente solo, esR -1")
        << QVariant(2) << QVariant() << nulos << u"Construcciones Gil SA|A1111|"_s << u"<Null>||X"_s;
    QTest::newRow("representado, representante con nombre")
        << QVariant(3) << QVariant(1) << u"Obras Norte SL|B2222|"_s << u"Rosa Díaz|1234Z|Calle Rosa 3"_s
        << u"Administradora|X|"_s;
    // A representative whose names are Null and blanks counts as having no name: the columns are
    // written, but empty, and the mark moves from REPRES to REPRESNO.
    QTest::newRow("representado, representante sin nombre")
        << QVariant(3) << QVariant(2) << u"Obras Norte SL|B2222|"_s << u"||"_s << u"||X"_s;
    // The name alone decides the mark, so an empty Representacion still gives REPRES its X.
    QTest::newRow("representado, representación vacía")
        << QVariant(3) << QVariant(3) << u"Obras Norte SL|B2222|"_s << u"Pablo Ruiz||"_s << u"|X|"_s;
    // With no representative to load, named or not, neither mark is set and the REP columns stay
    // Null; the client's own data is still written.
    QTest::newRow("representado, el proyecto no nombra representante")
        << QVariant(3) << QVariant() << u"Obras Norte SL|B2222|"_s << nulos << nulos;
    QTest::newRow("representado, representante borrado")
        << QVariant(3) << QVariant(99) << u"Obras Norte SL|B2222|"_s << nulos << nulos;
    // Without a client the representative is not looked at either, even though number 1 exists.
    QTest::newRow("sin cliente") << QVariant() << QVariant(1) << nulos << nulos << nulos;
    QTest::newRow("cliente borrado") << QVariant(99) << QVariant(1) << nulos << nulos << nulos;
}

void TestHojasArquitectos::clienteRepresentante()
{
    QFETCH(QVariant, cliente);
    QFETCH(QVariant, representante);
    QFETCH(QString, clienteEsperado);
    QFETCH(QString, representanteEsperado);
    QFETCH(QString, marcas);
    // No architects are needed, because the block is called directly and no sheet is built.
    crearProyecto({}, cliente, representante);

    Connection conexion;
    conexion.open(m_bd->connectionString());
    const platform::db::Row proyecto = conexion.query(u"SELECT * FROM Proyectos_A WHERE PryCod = 1"_s).first();
    FilaImpresion fila;
    hojasArquitectos::bloqueClienteRepresentante(conexion, proyecto, fila);
    conexion.close();

    // Joins the named columns of the row with "|", the same form the data rows use.
    const auto unir = [&fila](std::initializer_list<const char*> columnas) {
        QStringList valores;
        for (const char* columna : columnas)
            valores.append(textoDe(fila.valor(QString::fromLatin1(columna))));
        return valores.join(u'|');
    };
    QCOMPARE(unir({"CLINOM", "CLINIF", "CLIEMAIL"}), clienteEsperado);
    QCOMPARE(unir({"REPNOM", "REPNIF", "REPDOM"}), representanteEsperado);
    QCOMPARE(unir({"TIPOREP", "REPRES", "REPRESNO"}), marcas);
}

// HAYSOC has three outcomes: empty text when the project names no company, X when the company is
// found, and Null when the code leads to none.
void TestHojasArquitectos::sociedad_data()
{
    QTest::addColumn<QVariant>("sociedad");
    // ARQREG|ARQSOC|SOCDOM|HAYSOC
    QTest::addColumn<QString>("esperado");

    QTest::newRow("sin sociedad") << QVariant() << u"<Null>|<Null>|<Null>|"_s;
    // The outer blanks of the street are dropped before the town is joined: " Calle Sol 2 " and
    // "Toledo" give "Calle Sol 2, Toledo".
    QTest::newRow("calle con blancos y municipio") << QVariant(20) << u"4321|Estudio Sur SLP|Calle Sol 2, Toledo|X"_s;
    // A town of blanks counts as none, so no comma follows the street.
    QTest::newRow("municipio en blanco") << QVariant(21) << u"77|Estudio Luna SLP|Calle Luna 1|X"_s;
    // The comma depends on the town alone, so a missing street leaves ", Ávila".
    QTest::newRow("sin calle ni número de colegiado") << QVariant(22) << u"|Estudio Ávila SLP|, Ávila|X"_s;
    QTest::newRow("sociedad borrada") << QVariant(99) << u"<Null>|<Null>|<Null>|<Null>"_s;
    // Code 23 exists but is a CONSTRUCTOR, and is treated exactly like a deleted company.
    QTest::newRow("código de otra categoría") << QVariant(23) << u"<Null>|<Null>|<Null>|<Null>"_s;
}

void TestHojasArquitectos::sociedad()
{
    QFETCH(QVariant, sociedad);
    QFETCH(QString, esperado);
    crearProyecto({u"1"_s}, {}, {}, sociedad);

    QCOMPARE(imprimir(), 1);

    const platform::db::Row hoja = hojasEscritas().first();
    QStringList valores;
    for (const QString& columna : {u"ARQREG"_s, u"ARQSOC"_s, u"SOCDOM"_s, u"HAYSOC"_s})
        valores.append(textoDe(hoja.value(columna)));
    QCOMPARE(valores.join(u'|'), esperado);
}

// The address on a sheet is that of the first architect person who has a street, and once found it
// carries over to later sheets.
void TestHojasArquitectos::domicilioArquitectos_data()
{
    QTest::addColumn<QStringList>("arquitectos");
    // ARQ1DOM of each sheet.
    QTest::addColumn<QStringList>("domicilios");
    // Streets and towns given to persons 1 to 7 beyond the fixture (code=street/town).
    QTest::addColumn<QStringList>("calles");

    QTest::newRow("el primero sin calle, el segundo con ella")
        << QStringList {u"1"_s, u"2"_s} << QStringList {u"Calle Dos 2, Seseña"_s}
        << QStringList {u"2=Calle Dos 2/Seseña"_s};
    // Company 8 comes first and has an address in the fixture, yet the person after it supplies
    // the address.
    QTest::newRow("una sociedad nunca lo da")
        << QStringList {u"8"_s, u"3"_s} << QStringList {u"Calle Tres, Esquivias"_s}
        << QStringList {u"3=Calle Tres/Esquivias"_s};
    // Architect 4, alone on sheet 2, has an address of his own, but the one found on sheet 1 wins.
    QTest::newRow("la segunda hoja repite el de la primera")
        << QStringList {u"1"_s, u"2"_s, u"3"_s, u"4"_s} << QStringList {u"Calle Uno, Ugena"_s, u"Calle Uno, Ugena"_s}
        << QStringList {u"1=Calle Uno/Ugena"_s, u"4=Calle Cuatro/Cobeja"_s};
    // Sheet 2 holds only companies 8 and 9, so not even the address already found is written
    // there. The blank town also shows that no comma is added.
    QTest::newRow("una hoja solo de sociedades lo deja vacío")
        << QStringList {u"1"_s, u"2"_s, u"3"_s, u"8"_s, u"9"_s} << QStringList {u"Calle Uno"_s, u"<Null>"_s}
        << QStringList {u"1=Calle Uno/ "_s};
    QTest::newRow("hallado en la segunda hoja")
        << QStringList {u"8"_s, u"9"_s, u"1"_s, u"2"_s} << QStringList {u"<Null>"_s, u"Calle Dos, Alameda"_s}
        << QStringList {u"2=Calle Dos/Alameda"_s};
    // Unlike the company's address, the street here keeps its blanks.
    QTest::newRow("la calle tal como está guardada") << QStringList {u"1"_s} << QStringList {u"  Calle B 2 , Sevilla"_s}
                                                     << QStringList {u"1=  Calle B 2 /Sevilla"_s};
    // An empty street is not Null, so it ends the search on sheet 1 and architect 2's street is
    // not used. It does not count as found for the next sheet, which searches again and takes
    // architect 4's.
    QTest::newRow("una calle vacía se escribe y se busca de nuevo en la hoja siguiente")
        << QStringList {u"1"_s, u"2"_s, u"3"_s, u"4"_s} << QStringList {u""_s, u"Calle Cuatro, Cobeja"_s}
        << QStringList {u"1=/"_s, u"2=Calle Dos/Seseña"_s, u"4=Calle Cuatro/Cobeja"_s};
}

void TestHojasArquitectos::domicilioArquitectos()
{
    QFETCH(QStringList, arquitectos);
    QFETCH(QStringList, domicilios);
    QFETCH(QStringList, calles);
    for (const QString& calle : std::as_const(calles)) {
        // Each entry needs its "=" and "/", even with nothing between them: "1=/" splits into two
        // empty parts, while a missing sign would put at(1) out of range.
        const QStringList codigoYResto = calle.split(u'=');
        const QStringList partes = codigoYResto.at(1).split(u'/');
        m_bd->execute(
            u"UPDATE OTROS SET \"Dirección_Cli\" = :Calle, Municipio_Cli = :Municipio WHERE Codigo_Cli = :Codigo"_s,
            {{u":Calle"_s, partes.at(0)}, {u":Municipio"_s, partes.at(1)}, {u":Codigo"_s, codigoYResto.at(0).toInt()}});
    }
    crearProyecto(arquitectos);

    QCOMPARE(imprimir(), domicilios.size());

    QStringList escritos;
    for (const auto& hoja : hojasEscritas())
        escritos.append(textoDe(hoja.value(u"ARQ1DOM"_s)));
    QCOMPARE(escritos, domicilios);
}

// Architect 1 has all the link columns set, 2 only PerteneceSociedad as 0, and 3 none. The mark
// keeps the three states apart as X, empty text and Null, while a missing number, share or college
// becomes empty text.
void TestHojasArquitectos::arquitecto_columnasDelEnlace()
{
    crearProyecto({u"1"_s, u"2"_s, u"3"_s});
    m_bd->execute(u"UPDATE Arquitectos_Proyecto SET NumCol = '1234', PorPar_Arq = '50,00', PerteneceSociedad = 1"
                  " WHERE Codigo_Arq = 1"_s);
    m_bd->execute(u"UPDATE Arquitectos_Proyecto SET PerteneceSociedad = 0 WHERE Codigo_Arq = 2"_s);

    QCOMPARE(imprimir(), 1);

    const platform::db::Row hoja = hojasEscritas().first();
    const QStringList columnas {u"NOM"_s, u"COL"_s, u"PAR"_s, u"PERTENECE_SOC"_s, u"COLEGIO"_s};
    const QStringList esperados {u"Uno|1234|50,00|X|COA Madrid"_s, u"Dos||||"_s, u"Tres|||<Null>|"_s};
    // Slots count from 1 in the column names, as in ARQ1NOM, but the expected list counts from 0.
    for (int hueco = 1; hueco <= 3; ++hueco) {
        QStringList valores;
        for (const QString& columna : columnas)
            valores.append(textoDe(hoja.value(u"ARQ"_s + QString::number(hueco) + columna)));
        QCOMPARE(valores.join(u'|'), esperados.at(hueco - 1));
    }
}

// The form's own block runs after the shared ones and on every sheet, so what it writes replaces
// their values.
void TestHojasArquitectos::bloqueFormulario_reemplazaYCompletaLaFila()
{
    crearProyecto({u"1"_s, u"2"_s, u"3"_s, u"4"_s}, 1, {}, 20);
    m_bd->execute(u"UPDATE Proyectos_A SET PRYF2 = 1, ARQSOC = NULL"_s);
    QStringList proyectosVistos;
    const hojasArquitectos::Formulario formulario {
        u"A1B2"_s, [&proyectosVistos](Connection&, const platform::db::Row& proyecto, FilaImpresion& fila) {
            proyectosVistos.append(proyecto.text(u"Trabajo"_s));
            // The shared block has already put company 20's name in ARQSOC; the project's Null
            // must overwrite it, while HAYSOC keeps the X from the shared block.
            fila.escribir(u"ARQSOC"_s, proyecto.value(u"ARQSOC"_s));
            fila.escribir(u"PRYF2"_s, proyecto.flag(u"PRYF2"_s) ? u"X"_s : u""_s);
            fila.escribir(u"LUGAR_B2"_s, u""_s);
        }};

    QCOMPARE(imprimir(formulario), 2);

    QCOMPARE(proyectosVistos, (QStringList {u"Vivienda"_s, u"Vivienda"_s}));
    for (const auto& hoja : hojasEscritas()) {
        QCOMPARE(hoja.value(u"ARQSOC"_s), QVariant());
        QCOMPARE(hoja.value(u"HAYSOC"_s), QVariant(u"X"_s));
        QCOMPARE(hoja.value(u"PRYF2"_s), QVariant(u"X"_s));
        QCOMPARE(hoja.value(u"LUGAR_B2"_s), QVariant(u""_s));
        // A column that no block writes stays Null, unlike LUGAR_B2, which was written as empty
        // text.
        QCOMPARE(hoja.value(u"FECHA_B2"_s), QVariant());
    }
}

// Four architects are needed so that one sheet is complete before the second fails; with a single
// sheet nothing would show that the first is undone too.
void TestHojasArquitectos::fallo_enLaSegundaHojaSePropagaYNoQuedaNada()
{
    crearProyecto({u"1"_s, u"2"_s, u"3"_s, u"4"_s});
    int hoja = 0;
    const hojasArquitectos::Formulario formulario {u"A1B2"_s,
                                                   [&hoja](Connection&, const platform::db::Row&, FilaImpresion& fila) {
                                                       // Sheet 1 goes through untouched; on sheet 2 a
                                                       // column the print table lacks makes the print
                                                       // throw.
                                                       if (++hoja == 2)
                                                           fila.escribir(u"NO_EXISTE"_s, u"x"_s);
                                                   }};
    QVERIFY_THROWS_EXCEPTION(platform::Error, imprimir(formulario));

    QVERIFY(hojasEscritas().isEmpty());
    // The numbers given before the failure are undone together with the sheet.
    QCOMPARE(numerosDeHoja(), (QStringList(4, u"<Null>"_s)));
}

// Proyectos_A is a real table of the database, so existing is not enough to be accepted as a print
// table. The refusal also leaves the architect unnumbered.
void TestHojasArquitectos::tablaFueraDeLaLista_seRechaza()
{
    crearProyecto({u"1"_s});
    QVERIFY_THROWS_EXCEPTION(platform::Error, imprimir({u"Proyectos_A"_s, {}}));
    QVERIFY_THROWS_EXCEPTION(platform::Error, imprimir({u"datosA1B2"_s, {}}));
    QCOMPARE(numerosDeHoja(), QStringList {u"<Null>"_s});
}

// Runs on a QCoreApplication, so no display is needed, and a test here cannot create widgets.
QTEST_GUILESS_MAIN(TestHojasArquitectos)
#include "tst_hojasArquitectos.moc"
