/*
 * Checks the list search directly against a database, without opening a list window. initTestCase
 * registers the list definitions once; each test that needs data then builds its own
 * EntornoPrograma and opens its own connection to that file, so changes made by one data row do
 * not reach the next. Registered definitions show which rows and headings users get, while
 * definitions built by hand over small tables show how single cells are read. Rows are compared by
 * key or by cell text, and three tests look only at the definitions and need no database.
 */
#include "base/registros.h"
#include "base/sesion.h"
#include "impresos/common/propietarioImpresos.h"
#include "informes/consultasListados.h"
#include "lists/borradoRegistros.h"
#include "lists/consultaListas.h"
#include "people/propietarioPersonas.h"
#include "platform/db/connection.h"
#include "projects/propietarioProyectos.h"
#include "tests/lists/ayudasListas.h"
#include "tests/support/clavesLista.h"
#include "tests/support/listasRegistradas.h"

#include <QMap>
#include <QTest>

using namespace Qt::StringLiterals;

// The search shared by both list windows: which rows each list type, field and value find, in
// which order, and how their cells read.
class TestConsultaListas : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this once before the other slots. It also calls a slot ending in _data before
    // its namesake, which then runs once for each row the data slot adds.
    void initTestCase();
    void busqueda_data();
    void busqueda();
    void losValoresHostilesNoTocanLaBase();
    void certificadosDeCualquierClase_data();
    void certificadosDeCualquierClase();
    void banderaDeSociedadComoEnLosListados_data();
    void banderaDeSociedadComoEnLosListados();
    void filasSegunLasColumnasDeLaLista_data();
    void filasSegunLasColumnasDeLaLista();
    void celdasSegunLoQueGuardaLaBase_data();
    void celdasSegunLoQueGuardaLaBase();
    void fechasComoLasLeeQDate();
    void celdasDeUnaColumnaDeClasesMezcladas();
    void camposYColumnas_data();
    void camposYColumnas();
    void listasSinDefinicion();
    void cadaTipoTieneSuLista_data();
    void cadaTipoTieneSuLista();
    void preguntaDeBorradoPorNombre_data();
    void preguntaDeBorradoPorNombre();

private:
    // The tests read the shared definitions through this const view. A test that needs a different
    // definition, such as preguntaDeBorradoPorNombre, changes a copy.
    const consultaListas::Definiciones& listas() const { return m_listas; }

    // What the owners register, for this suite alone; its program folder is never read.
    Sesion m_sesion {QString()};
    // Filled by initTestCase and shared by the tests. A lookup gives an empty optional when the
    // type and sub-type name no list.
    consultaListas::Definiciones m_listas;
    // Needed only to compare the pick lists with the printed listings of architects.
    consultasListados::Listados m_listados;
};

// Lets a cell value travel as a column of test data. It holds nothing, a whole number, a real, a
// text or a date, and comparisons check which of these it is as well as the value.
Q_DECLARE_METATYPE(ValorLista)

namespace {

// The list rows without a main window: these tests call the searches themselves.
testsupport::OpcionesEntorno sinVentana()
{
    testsupport::OpcionesEntorno opciones = opcionesListas();
    // The menu would be built only on first use, and no test here asks for it. The suite runs
    // without a GUI application, so building it would not be possible.
    opciones.menu = testsupport::OpcionesEntorno::Menu::AlUsarlo;
    return opciones;
}

// The list of one column of a test table, keyed and ordered by its column Orden.
consultaListas::DefinicionLista listaDeUnaColumna(const QString& tabla, const QString& columna, bool esFecha)
{
    consultaListas::DefinicionLista lista;
    lista.tabla = tabla;
    // With Orden as both key and sort column, the tests can number their rows from 0 and find row
    // i at index i with code i.
    lista.columnaClave = u"Orden"_s;
    lista.columnas = {columna};
    lista.encabezados = {{columna, 1000}};
    lista.ordenSinCampo = {u"Orden"_s};
    // Only columns named here have their texts read as dates; elsewhere a text such as
    // "2024-06-30" stays a text.
    if (esFecha)
        lista.columnasFecha = {columna};
    return lista;
}

// Keeps the order of the search, so comparing the result checks the sorting as well as the rows. A
// numeric code 1 reads K1 and a text code C10 reads KC10.
QStringList claves(const std::vector<FilaLista>& filas)
{
    QStringList resultado;
    for (const FilaLista& fila : filas)
        resultado.append(testsupport::claveDe(fila));
    return resultado;
}

} // namespace

void TestConsultaListas::initTestCase()
{
    // Fills the definitions and the listings; the session below is filled separately by the owners
    // themselves.
    testsupport::registrarListas(m_listas, m_listados);
    // The owners phrase the question asked before a deletion.
    propietarioPersonas::registrar(m_sesion);
    propietarioProyectos::registrar(m_sesion);
    propietarioImpresos::registrar(m_sesion);
}

// campo counts from 1 in the order in which camposYColumnas lists the search fields; 0 and -1
// stand for no field. The keys in esperadas are in the order the rows must come back.
void TestConsultaListas::busqueda_data()
{
    QTest::addColumn<TipoLista>("tipoLista");
    QTest::addColumn<TipoImpreso>("tipoImpreso");
    QTest::addColumn<int>("campo");
    QTest::addColumn<QString>("valor");
    QTest::addColumn<QStringList>("esperadas");

    // The sub-type is the last parameter, with a default, because only the impreso lists at the
    // end need one.
    const auto fila = [](const char* nombre, TipoLista tipo, int campo, const QString& valor,
                         const QStringList& esperadas, TipoImpreso sub = TipoImpreso::Ninguno) {
        QTest::newRow(nombre) << tipo << sub << campo << valor << esperadas;
    };
    const QStringList ninguna;

    // Architects: every row of the category, whatever its capitals, ordered by surname and name.
    fila("architects, no field", TipoLista::Arquitectos, 0, {}, {"K3", "K10", "K1", "K2", "K4", "K5"});
    // The text "ignored" matches no architect, so the full result shows that a value without a
    // field does not narrow the search.
    fila("architects, blank entry counts as no field", TipoLista::Arquitectos, -1, QStringLiteral("ignored"),
         {"K3", "K10", "K1", "K2", "K4", "K5"});
    fila("name without accent finds the accented one", TipoLista::Arquitectos, 2, QStringLiteral("JOSE"), {"K1"});
    // The stored surname is "MUÑOZ García". This row therefore needs two things at once: ñ and Ñ
    // treated as the same letter, and a match on part of the text.
    fila("surname in small letters finds capitals", TipoLista::Arquitectos, 3, QStringLiteral("muñoz"), {"K1"});
    // Accents are dropped in comparisons, as "JOSE" finding José shows, but the tilde of ñ is
    // kept.
    fila("ñ is a letter of its own", TipoLista::Arquitectos, 3, QStringLiteral("munoz"), ninguna);
    fila("apostrophe searches as text", TipoLista::Arquitectos, 3, QStringLiteral("O'Neill"), {"K2"});
    fila("percent sign is a wildcard", TipoLista::Arquitectos, 2, QStringLiteral("Estudio%Arq"), {"K3"});
    fila("underscore stands for one letter", TipoLista::Arquitectos, 3, QStringLiteral("M_ñoz"), {"K1"});
    fila("backslash searches as text", TipoLista::Arquitectos, 3, QStringLiteral("\\"), ninguna);
    // A pattern of 60,000 wildcards must give an empty result and not an error that reaches the
    // caller.
    fila("pattern too complex to search finds nothing", TipoLista::Arquitectos, 2, QString(60'000, u'%'), ninguna);
    // The fragment finds K5, so it was compared with the stored names and not run as a statement.
    fila("SQL fragment searches as text", TipoLista::Arquitectos, 2, QStringLiteral("'); DROP TABLE OTROS;--"), {"K5"});
    // Text values are not trimmed: "ana" is stored for K2, but " ana" does not find it. The
    // collegiate number below is treated differently and does accept blanks around it.
    fila("leading and trailing blanks are searched", TipoLista::Arquitectos, 2, QStringLiteral(" ana"), ninguna);
    // Equality matters here: K1 has number 123, which a search for part of the text would also
    // have returned for 12.
    fila("collegiate number by equality", TipoLista::Arquitectos, 1, QStringLiteral("12"), {"K2"});
    fila("collegiate number with blanks around", TipoLista::Arquitectos, 1, QStringLiteral(" 123 "), {"K1"});
    // The value has to be a number as a whole. Taking only its leading digits would search for 12
    // and return K2.
    fila("collegiate number that is no number finds nothing", TipoLista::Arquitectos, 1, QStringLiteral("12 OR 1=1"),
         ninguna);
    // Without a field these three come as K3, K1, K2, by surname. The order expected here shows
    // that searching by a field also sorts by it.
    fila("NIF containing the value, ordered by NIF", TipoLista::Arquitectos, 4, QStringLiteral("1234"),
         {"K1", "K3", "K2"});
    fila("municipality without accent", TipoLista::Arquitectos, 5, QStringLiteral("avila"), {"K1"});
    fila("province", TipoLista::Arquitectos, 6, QStringLiteral("león"), {"K5"});
    // Compared with the full list this drops K3, a company, and K4, whose flag is Null.
    fila("persons only, Null flag in neither list", TipoLista::ArquitectosSimple, 0, {}, {"K10", "K1", "K2", "K5"});
    // K2 comes before K10 here, although K10 comes first by surname, since a search by name sorts
    // by name.
    fila("persons only, by name", TipoLista::ArquitectosSimple, 2, QStringLiteral("an"), {"K2", "K10"});
    fila("companies only, Null flag in neither list", TipoLista::ArquitectosSociedad, 0, {}, {"K3"});
    fila("authors list shows companies too", TipoLista::ArquitectosAutores, 4, QStringLiteral("B"), {"K3"});
    fila("coordinator list", TipoLista::CoordinadorSS, 3, QStringLiteral("tables"), {"K5"});
    fila("technical architects", TipoLista::Aparejadores, 0, {}, {"K7", "K6"});
    fila("technical architects by municipality", TipoLista::Aparejadores, 5, QStringLiteral("ÁVILA"), {"K6"});
    fila("contractors", TipoLista::Contratistas, 0, {}, {"K8", "K9"});
    fila("contractors by name with ñ", TipoLista::Contratistas, 1, QStringLiteral("ÑANDÚ"), {"K8"});
    // Clients: no category; a Null surname sorts first.
    fila("clients", TipoLista::Clientes, 0, {}, {"K3", "K2", "K1", "K4"});
    // K3's number is "123456", so a match at the start counts as well as one further in.
    fila("clients by NIF anywhere in it", TipoLista::Clientes, 3, QStringLiteral("123"), {"K3", "K4"});
    fila("clients by surname with apostrophe", TipoLista::Clientes, 2, QStringLiteral("o'b"), {"K4"});
    // Projects.
    fila("projects", TipoLista::Proyectos, 0, {}, {"K4", "K1", "K2", "K3"});
    // Finds "Reforma de ÁTICO": the accent and the capitals of the stored title make no
    // difference.
    fila("projects by title without accent", TipoLista::Proyectos, 2, QStringLiteral("atico"), {"K2"});
    fila("projects by title with percent", TipoLista::Proyectos, 2, QStringLiteral("50%"), {"K3"});
    fila("projects by number, underscore a wildcard", TipoLista::Proyectos, 1, QStringLiteral("2004_0"), {"K1"});
    fila("projects by site", TipoLista::Proyectos, 5, QStringLiteral("españa"), {"K2"});
    // Dates are typed day first, while they are stored year first, so the search has to rearrange
    // the value before comparing.
    fila("visa date typed whole", TipoLista::Proyectos, 6, QStringLiteral("05/03/2004"), {"K1"});
    // The underscores are the unfilled places of the input mask and match any digit. K2's visa
    // date is 31/01/2008, so the year alone finds it.
    fila("visa date with the year only", TipoLista::Proyectos, 6, QStringLiteral("__/__/2008"), {"K2"});
    // K2's end-of-works date also falls in March, so its absence shows that only the visa date is
    // searched.
    fila("visa date with the month only", TipoLista::Proyectos, 6, QStringLiteral("__/03/____"), {"K1"});
    // K3 has no visa date and drops out, because an untouched mask still asks for some date.
    fila("untouched date mask lists every dated project", TipoLista::Proyectos, 6, QStringLiteral("__/__/____"),
         {"K1", "K2", "K4"});
    // The same typed form on the other date column: K2 ended on 05/03/2008.
    fila("end-of-works date", TipoLista::Proyectos, 7, QStringLiteral("05/03/2008"), {"K2"});
    // Reference costs, sorted by their codes as text.
    fila("reference costs", TipoLista::Costes, 0, {}, {"KC1", "KC10", "KC2"});
    // Matches C1 and C10 but not C2. KC10 stands before KC2 in the full list because codes compare
    // letter by letter.
    fila("reference costs by code", TipoLista::Costes, 1, QStringLiteral("c1"), {"KC1", "KC10"});
    // Finds "Local_comercial", where the wildcard happens to fall on a real underscore.
    fila("reference costs by description, underscore a wildcard", TipoLista::Costes, 3, QStringLiteral("l_c"),
         {"KC10"});
    // Stored impresos of the maintenance list share the same search.
    fila("A1 impresos only", TipoLista::DatosA1B2, 0, {}, {"K1"}, TipoImpreso::A1);
    // The year is searched as part of the date, and the sub-type keeps the A1 impresos of the same
    // table out.
    fila("B2 impresos by date", TipoLista::DatosA1B2, 2, QStringLiteral("2008"), {"K2"}, TipoImpreso::B2);
    fila("withholding certificates of another payer", TipoLista::DatosB4, 0, {}, {"K1"}, TipoImpreso::B4Ajeno);
    fila("own withholding certificates by payer", TipoLista::DatosB4, 2, QStringLiteral("100%"), {"K2"},
         TipoImpreso::B4Propio);
    // The sub-type condition applies together with the search value, so a match among the other
    // kind of certificates is not returned.
    fila("own certificates do not list another payer's", TipoLista::DatosB4, 1, QStringLiteral("josé"), ninguna,
         TipoImpreso::B4Propio);
}

// Runs one search per data row against a new database and compares the keys in order.
void TestConsultaListas::busqueda()
{
    QFETCH(TipoLista, tipoLista);
    QFETCH(TipoImpreso, tipoImpreso);
    QFETCH(int, campo);
    QFETCH(QString, valor);
    QFETCH(QStringList, esperadas);

    testsupport::EntornoPrograma fixtura(sinVentana());
    QVERIFY(fixtura.esValido());
    const std::optional<consultaListas::DefinicionLista> lista = listas().definicion(tipoLista, tipoImpreso);
    QVERIFY(lista);
    platform::db::Connection conexion;
    // Opens the fixture's file through a connection of the test's own, so the search does not
    // depend on the session's connection.
    conexion.open(platform::db::connectionStringFor(fixtura.baseDatos.file()));
    QCOMPARE(claves(consultaListas::buscar(conexion, *lista, campo, valor)), esperadas);
}

// Searches for values that would change the table or widen the result if they became part of the
// statement, then checks that the table still holds its rows.
void TestConsultaListas::losValoresHostilesNoTocanLaBase()
{
    testsupport::EntornoPrograma fixtura(sinVentana());
    QVERIFY(fixtura.esValido());
    platform::db::Connection conexion;
    conexion.open(platform::db::connectionStringFor(fixtura.baseDatos.file()));
    // The optional is dereferenced unchecked because the architect list needs no sub-type and its
    // presence is checked by cadaTipoTieneSuLista.
    const auto lista = *listas().definicion(TipoLista::Arquitectos);
    for (const QString& valor : {QStringLiteral("x'; DELETE FROM OTROS; --"), QStringLiteral("1; DROP TABLE OTROS"),
                                 QStringLiteral("' OR '1'='1")}) {
        // Fields count from 1, so the loop includes campos.size(). With six fields and three
        // values, eighteen searches must come back empty.
        for (int campo = 1; campo <= lista.campos.size(); ++campo)
            QVERIFY(consultaListas::buscar(conexion, lista, campo, valor).empty());
    }
    QCOMPARE(fixtura.contar(QStringLiteral("OTROS")), 10);
    // Every value is bound: the statement itself holds none of them.
    const consultaListas::Consulta consulta = consultaListas::construirConsulta(lista, 3, QStringLiteral("o'neill"));
    QVERIFY(!consulta.sql.contains(QStringLiteral("neill")));
}

// Spells out the rule that splits certificates: after trimming and ignoring case, "P" belongs to
// the practice, and the other kinds tried here, Null and empty text included, count as a client's.
void TestConsultaListas::certificadosDeCualquierClase_data()
{
    QTest::addColumn<QVariant>("clase");
    QTest::addColumn<TipoImpreso>("lista");

    // Certificate 1 stored with each kind: a client's ("A") unless the kind reads "P".
    QTest::newRow("a client's") << QVariant(u"A"_s) << TipoImpreso::B4Ajeno;
    // A QVariant with a type but no value is bound as Null, which differs from the empty text
    // tested below.
    QTest::newRow("no kind") << QVariant(QMetaType(QMetaType::QString)) << TipoImpreso::B4Ajeno;
    QTest::newRow("a client's in small letters") << QVariant(u"a"_s) << TipoImpreso::B4Ajeno;
    QTest::newRow("a client's between blanks") << QVariant(u" A "_s) << TipoImpreso::B4Ajeno;
    QTest::newRow("an empty kind") << QVariant(u""_s) << TipoImpreso::B4Ajeno;
    QTest::newRow("the practice's own") << QVariant(u"P"_s) << TipoImpreso::B4Propio;
    QTest::newRow("the practice's own in small letters") << QVariant(u"p"_s) << TipoImpreso::B4Propio;
    QTest::newRow("the practice's own after a blank") << QVariant(u" p"_s) << TipoImpreso::B4Propio;
}

// Changes the kind of certificate 1 and then reads both lists, so a certificate missing from both
// or present in both would show.
void TestConsultaListas::certificadosDeCualquierClase()
{
    // Every stored certificate is listed, in exactly one of the two lists, whatever kind the
    // practice stored it with; certificate 2 is the practice's own.
    QFETCH(QVariant, clase);
    QFETCH(TipoImpreso, lista);
    testsupport::EntornoPrograma fixtura(sinVentana());
    QVERIFY(fixtura.esValido());
    platform::db::Connection conexion;
    conexion.open(platform::db::connectionStringFor(fixtura.baseDatos.file()));
    const platform::db::Params parametros {{u":Clase"_s, clase}};
    // The result is the number of rows changed. Anything but 1 would mean that the kind was not
    // stored and that the checks below tested nothing.
    QCOMPARE(conexion.execute(u"UPDATE datosB4 SET TipoCertificado = :Clase WHERE Clave = 1"_s, parametros), 1);

    // Sorted because only membership matters here, not the order of the search.
    const auto listadas = [&](TipoImpreso subtipo) {
        QStringList encontradas
            = claves(consultaListas::buscar(conexion, *listas().definicion(TipoLista::DatosB4, subtipo), 0, QString()));
        encontradas.sort();
        return encontradas;
    };
    const bool propio = lista == TipoImpreso::B4Propio;
    // Certificate 2 stays in the practice's list throughout. For " p" the client list must be
    // empty and the other must hold K1 and K2; for "A" each list holds one.
    const QStringList ajenos = propio ? QStringList() : QStringList {u"K1"_s};
    const QStringList propios = propio ? QStringList {u"K1"_s, u"K2"_s} : QStringList {u"K2"_s};
    QCOMPARE(listadas(TipoImpreso::B4Ajeno), ajenos);
    QCOMPARE(listadas(TipoImpreso::B4Propio), propios);
}

// Makes the enumeration usable as a column of test data and therefore stands ahead of the first
// addColumn that names it.
Q_DECLARE_METATYPE(consultasListados::TipoArquitecto)

void TestConsultaListas::banderaDeSociedadComoEnLosListados_data()
{
    // The keys are written in text order, K1, K10, K2, because both results are sorted as text
    // before they are compared.
    QTest::addColumn<TipoLista>("tipoLista");
    QTest::addColumn<consultasListados::TipoArquitecto>("tipoListado");
    QTest::addColumn<QStringList>("esperadas");

    // The fixture's architects: esS 0 (K1, K2, K5, K10), 1 (K3) and Null (K4).
    QTest::newRow("persons only") << TipoLista::ArquitectosSimple << consultasListados::TipoArquitecto::Personas
                                  << QStringList {"K1", "K10", "K2", "K5"};
    QTest::newRow("companies only") << TipoLista::ArquitectosSociedad << consultasListados::TipoArquitecto::Sociedades
                                    << QStringList {"K3"};
}

// The pick list shows the same architects as the listing, spreadsheet and PDF of its list type.
void TestConsultaListas::banderaDeSociedadComoEnLosListados()
{
    QFETCH(TipoLista, tipoLista);
    QFETCH(consultasListados::TipoArquitecto, tipoListado);
    QFETCH(QStringList, esperadas);

    testsupport::EntornoPrograma fixtura(sinVentana());
    QVERIFY(fixtura.esValido());
    platform::db::Connection conexion;
    conexion.open(platform::db::connectionStringFor(fixtura.baseDatos.file()));
    // Read with no field and no value, so only the condition built into the list type decides
    // which architects appear.
    QStringList enLaLista = claves(consultaListas::buscar(conexion, *listas().definicion(tipoLista, {}), 0, {}));
    enLaLista.sort();
    // Builds the listing's own statement, which is run below on the same connection and so on the
    // same rows.
    const consultasListados::Consulta listado = consultasListados::arquitectos(m_listados, tipoListado, {});
    QStringList enElListado;
    // The listing gives bare codes; the "K" in front puts them in the same form as the keys of the
    // pick list.
    for (const platform::db::Row& fila : conexion.query(listado.sql, listado.parametros))
        enElListado.append(QStringLiteral("K") + fila.text(QStringLiteral("Codigo_Cli")));
    enElListado.sort();
    // Both sides are compared with the expected keys and not only with each other, so they cannot
    // pass by being wrong in the same way.
    QCOMPARE(enLaLista, esperadas);
    QCOMPARE(enElListado, esperadas);
}

// textos holds one text per list column, from left to right, as the user reads them.
void TestConsultaListas::filasSegunLasColumnasDeLaLista_data()
{
    QTest::addColumn<TipoLista>("tipoLista");
    QTest::addColumn<QString>("clave");
    QTest::addColumn<QStringList>("textos");

    QTest::newRow("architect: number, name, surnames, NIF, address, town, province")
        << TipoLista::Arquitectos << "K1"
        << QStringList {"123", "José", "MUÑOZ García", "12345678Z", "Calle Mayor, 1", "Ávila", "ÁVILA"};
    // K4 has no stored address, so the fifth cell must be an empty text and the ones after it must
    // not shift.
    QTest::newRow("Null columns show empty")
        << TipoLista::Arquitectos << "K4"
        << QStringList {"7", "Carlos", "Pérez_López", "11111111H", "", "Burgos", "Burgos"};
    QTest::newRow("client with a Null surname")
        << TipoLista::Clientes << "K3" << QStringList {"Pedro", "", "123456", "", "Palencia", ""};
    QTest::newRow("project dates as dd/mm/yyyy")
        << TipoLista::Proyectos << "K2"
        << QStringList {"2008/010",   "Reforma de ÁTICO", "Av. de España 1", "Valladolid",
                        "Valladolid", "31/01/2008",       "05/03/2008"};
    QTest::newRow("project without dates")
        << TipoLista::Proyectos << "K3"
        << QStringList {"2010_5", "Nave 50% industrial", "", "Burgos", "Burgos", "", ""};
    // The stored real 1234.5 shows as "1234,5", while the whole value beside it shows as "1"
    // without decimals.
    QTest::newRow("cost figures with a decimal comma")
        << TipoLista::Costes << "KC10" << QStringList {"C10", "Comercial", "Local_comercial", "1234,5", "1"};
    QTest::newRow("cost without Cc") << TipoLista::Costes << "KC2"
                                     << QStringList {"C2", "Industrial", "Nave", "0,8", ""};
}

// Reads the whole list and compares every cell of one row.
void TestConsultaListas::filasSegunLasColumnasDeLaLista()
{
    QFETCH(TipoLista, tipoLista);
    QFETCH(QString, clave);
    QFETCH(QStringList, textos);

    testsupport::EntornoPrograma fixtura(sinVentana());
    QVERIFY(fixtura.esValido());
    platform::db::Connection conexion;
    conexion.open(platform::db::connectionStringFor(fixtura.baseDatos.file()));
    const auto lista = *listas().definicion(tipoLista);
    const std::vector<FilaLista> filas = consultaListas::buscar(conexion, lista, 0, {});
    // Found by key, because the position depends on how the list is sorted.
    const auto fila = std::find_if(filas.cbegin(), filas.cend(),
                                   [&](const FilaLista& f) { return testsupport::claveDe(f) == clave; });
    QVERIFY(fila != filas.cend());
    QCOMPARE(testsupport::textosDe(*fila), textos);
}

// Each value is stored in two columns, one plain and one declared as a date. valor and texto
// describe the first, comoFecha and textoFecha the second, and in many rows the two agree because
// the value is no date.
void TestConsultaListas::celdasSegunLoQueGuardaLaBase_data()
{
    QTest::addColumn<QVariant>("guardado");
    QTest::addColumn<ValorLista>("valor");
    QTest::addColumn<QString>("texto");
    QTest::addColumn<ValorLista>("comoFecha");
    QTest::addColumn<QString>("textoFecha");

    QTest::newRow("Null") << QVariant() << ValorLista() << "" << ValorLista() << "";
    QTest::newRow("empty text") << QVariant(u""_s) << ValorLista(u""_s) << "" << ValorLista(u""_s) << "";
    // A number in a date column stays a number; only texts are examined as dates.
    QTest::newRow("whole number") << QVariant(qlonglong(-42)) << ValorLista(qint64(-42)) << "-42"
                                  << ValorLista(qint64(-42)) << "-42";
    QTest::newRow("real with a decimal comma")
        << QVariant(1234.5) << ValorLista(1234.5) << "1234,5" << ValorLista(1234.5) << "1234,5";
    QTest::newRow("text with accents") << QVariant(u"Ñandú"_s) << ValorLista(u"Ñandú"_s) << "Ñandú"
                                       << ValorLista(u"Ñandú"_s) << "Ñandú";
    // As plain text the value stays as stored. In a date column it becomes a QDate and shows day
    // first, as 30/06/2024.
    QTest::newRow("date") << QVariant(u"2024-06-30"_s) << ValorLista(u"2024-06-30"_s) << "2024-06-30"
                          << ValorLista(QDate(2024, 6, 30)) << "30/06/2024";
    // The year keeps its four digits when shown, so year 3 reads 0003.
    QTest::newRow("date of a year before 1000") << QVariant(u"0003-08-20"_s) << ValorLista(u"0003-08-20"_s)
                                                << "0003-08-20" << ValorLista(QDate(3, 8, 20)) << "20/08/0003";
    // A stored text that names no day stays the text the list shows for it: no date is made up.
    QTest::newRow("day the calendar lacks") << QVariant(u"2008-02-31"_s) << ValorLista(u"2008-02-31"_s) << "2008-02-31"
                                            << ValorLista(u"31/02/2008"_s) << "31/02/2008";
    // Nine characters instead of ten: the text is left as stored. 2008-02-31 has the right shape
    // and is therefore turned round to 31/02/2008, even though it is no date.
    QTest::newRow("date-like text of another length") << QVariant(u"2024-6-30"_s) << ValorLista(u"2024-6-30"_s)
                                                      << "2024-6-30" << ValorLista(u"2024-6-30"_s) << "2024-6-30";
    // The parts are moved by position, whatever they contain. The é takes two bytes in UTF-8, so
    // the text has ten characters but eleven bytes, and its shape has to be judged by characters.
    QTest::newRow("date-shaped text with an accent") << QVariant(u"2024-0é-01"_s) << ValorLista(u"2024-0é-01"_s)
                                                     << "2024-0é-01" << ValorLista(u"01/0é/2024"_s) << "01/0é/2024";
    QTest::newRow("blob as UTF-8 text") << QVariant(QByteArray("abc\xc3\xb1")) << ValorLista(u"abcñ"_s) << "abcñ"
                                        << ValorLista(u"abcñ"_s) << "abcñ";
    QTest::newRow("number stored as text")
        << QVariant(u"42"_s) << ValorLista(u"42"_s) << "42" << ValorLista(u"42"_s) << "42";
    // 2000 is divisible by 400, so it has a 29 February.
    QTest::newRow("leap day of a leap century") << QVariant(u"2000-02-29"_s) << ValorLista(u"2000-02-29"_s)
                                                << "2000-02-29" << ValorLista(QDate(2000, 2, 29)) << "29/02/2000";
    // 1900 is divisible by 100 but not by 400, so the day does not exist and the cell stays a
    // text.
    QTest::newRow("leap day of a century without one") << QVariant(u"1900-02-29"_s) << ValorLista(u"1900-02-29"_s)
                                                       << "1900-02-29" << ValorLista(u"29/02/1900"_s) << "29/02/1900";
    // QDate has no year 0, so this text cannot become a date although its month and day are valid.
    QTest::newRow("year 0") << QVariant(u"0000-01-01"_s) << ValorLista(u"0000-01-01"_s) << "0000-01-01"
                            << ValorLista(u"01/01/0000"_s) << "01/01/0000";
    QTest::newRow("last day of year 9999") << QVariant(u"9999-12-31"_s) << ValorLista(u"9999-12-31"_s) << "9999-12-31"
                                           << ValorLista(QDate(9999, 12, 31)) << "31/12/9999";
    QTest::newRow("month 13") << QVariant(u"2024-13-01"_s) << ValorLista(u"2024-13-01"_s) << "2024-13-01"
                              << ValorLista(u"01/13/2024"_s) << "01/13/2024";
    QTest::newRow("day 0") << QVariant(u"2024-01-00"_s) << ValorLista(u"2024-01-00"_s) << "2024-01-00"
                           << ValorLista(u"00/01/2024"_s) << "00/01/2024";
    // The characters just before "0" and after "9" are no digits.
    QTest::newRow("date with a character past the digits")
        << QVariant(u"2024-1:-01"_s) << ValorLista(u"2024-1:-01"_s) << "2024-1:-01" << ValorLista(u"01/1:/2024"_s)
        << "01/1:/2024";
    QTest::newRow("date with a character before the digits")
        << QVariant(u"2024-01-/1"_s) << ValorLista(u"2024-01-/1"_s) << "2024-01-/1" << ValorLista(u"/1/01/2024"_s)
        << "/1/01/2024";
    // 70,003 characters, and 140,003 bytes in UTF-8 because ñ takes two. The different ending
    // would reveal a text cut short.
    const QString largo = QString(70'000, u'ñ') + u"fin"_s;
    QTest::newRow("very long text") << QVariant(largo) << ValorLista(largo) << largo << ValorLista(largo) << largo;
}

// Stores one value in a plain and in a date column, reads the table through a definition made by
// hand and checks code, value and text of each cell.
void TestConsultaListas::celdasSegunLoQueGuardaLaBase()
{
    QFETCH(QVariant, guardado);
    QFETCH(ValorLista, valor);
    QFETCH(QString, texto);
    QFETCH(ValorLista, comoFecha);
    QFETCH(QString, textoFecha);

    testsupport::EntornoPrograma fixtura(sinVentana());
    QVERIFY(fixtura.esValido());
    platform::db::Connection conexion;
    conexion.open(platform::db::connectionStringFor(fixtura.baseDatos.file()));
    // Columns without a declared type keep each value's own storage class.
    conexion.execute(u"CREATE TABLE Celdas (Orden INTEGER, Valor, Fecha)"_s);
    // The row with Orden 2 is inserted before the one with Orden 1, so finding it at index 1 below
    // also proves the sorting. The parameter is used twice but bound once.
    conexion.execute(u"INSERT INTO Celdas (Orden, Valor, Fecha) VALUES (2, :V, :V)"_s, {{u":V"_s, guardado}});
    conexion.execute(u"INSERT INTO Celdas (Orden, Valor, Fecha) VALUES (1, 'primera', NULL)"_s);
    consultaListas::DefinicionLista lista;
    lista.tabla = u"Celdas"_s;
    // The tested column is also the key, so the value of each data row decides whether the record
    // has a code.
    lista.columnaClave = u"Valor"_s;
    lista.columnas = {u"Valor"_s, u"Fecha"_s};
    lista.encabezados = {{u"Valor"_s, 1000}, {u"Fecha"_s, 1000}};
    lista.ordenSinCampo = {u"Orden"_s};
    lista.columnasFecha = {u"Fecha"_s};

    const FilasLista filas = consultaListas::leer(conexion, lista, 0, {});
    QCOMPARE(filas.numero(), 2);
    // Only a whole number is a record's code.
    QCOMPARE(filas.codigo(0), std::nullopt);
    // The first row's date is Null and must read as a cell without a value.
    QCOMPARE(filas.valor(0, 1), ValorLista());
    // For -42 the code is -42. The text "42" and the real 1234.5 give no code, although both look
    // like numbers.
    QCOMPARE(filas.codigo(1),
             std::holds_alternative<qint64>(valor) ? std::optional(std::get<qint64>(valor)) : std::nullopt);
    QCOMPARE(filas.valor(1, 0), valor);
    QCOMPARE(filas.valor(1, 1), comoFecha);
    QCOMPARE(filas.texto(1, 0), texto);
    QCOMPARE(filas.texto(1, 1), textoFecha);
    // The same values as a row read with every column.
    const platform::db::Row registro
        = conexion.query(u"SELECT Valor, Fecha FROM Celdas WHERE Orden = 2"_s).constFirst();
    // Rows can also be built from a complete database record. Both ways must give equal values, or
    // the same record would read differently depending on how it was fetched.
    QCOMPARE(consultaListas::filaDeRegistro(lista, registro).valores, filas.fila(1).valores);
}

// Every day of years that test the leap rules (and the first and last days a date column can hold)
// read as the date QDate makes of the same text.
void TestConsultaListas::fechasComoLasLeeQDate()
{
    testsupport::EntornoPrograma fixtura(sinVentana());
    QVERIFY(fixtura.esValido());
    platform::db::Connection conexion;
    conexion.open(platform::db::connectionStringFor(fixtura.baseDatos.file()));
    conexion.execute(u"CREATE TABLE Fechas (Orden INTEGER, Fecha)"_s);
    // Year 1 and year 9999 are the ends of the range; the loop below adds the days between the
    // years' limits.
    QList<QDate> fechas {QDate(1, 1, 1), QDate(9999, 12, 31)};
    // 1600 and 2000 are leap centuries, 1900 is not, 2023 is a common year and 2024 a leap year.
    // With the two limits above this makes 1,830 dates.
    for (const int anio : {1600, 1900, 2000, 2023, 2024}) {
        for (QDate dia(anio, 1, 1); dia.year() == anio; dia = dia.addDays(1))
            fechas.append(dia);
    }
    {
        // One transaction for the many inserts avoids a commit for each. The block ends it before
        // the table is read.
        platform::db::Transaction transaccion(conexion);
        for (int i = 0; i < fechas.size(); ++i)
            conexion.execute(u"INSERT INTO Fechas (Orden, Fecha) VALUES (:O, :F)"_s,
                             {{u":O"_s, i}, {u":F"_s, fechas.at(i).toString(Qt::ISODate)}});
        transaccion.commit();
    }
    const FilasLista filas = consultaListas::leer(conexion, listaDeUnaColumna(u"Fechas"_s, u"Fecha"_s, true), 0, {});
    // Checked before the loop so that each index used below exists in both lists.
    QCOMPARE(filas.numero(), fechas.size());
    for (int i = 0; i < fechas.size(); ++i) {
        // The expected date is read from the same text that was stored, so the comparison is
        // between two readers of one text.
        const QDate leida = QDate::fromString(fechas.at(i).toString(Qt::ISODate), Qt::ISODate);
        QCOMPARE(filas.valor(i, 0), ValorLista(leida));
    }
}

// A column whose storage class changes from row to row, its texts repeated among other values: each
// cell keeps its own class and value, and a text read again is the same text.
void TestConsultaListas::celdasDeUnaColumnaDeClasesMezcladas()
{
    testsupport::EntornoPrograma fixtura(sinVentana());
    QVERIFY(fixtura.esValido());
    platform::db::Connection conexion;
    conexion.open(platform::db::connectionStringFor(fixtura.baseDatos.file()));
    conexion.execute(u"CREATE TABLE Mezcla (Orden INTEGER, Valor)"_s);
    // Thirteen values that bring out the differences to keep: 7 against "7", Null against an empty
    // text, and equal texts separated by other values.
    const QList<QVariant> guardados {
        qlonglong(7),   u"siete"_s, QVariant(),     7.5,           u"siete"_s, u"7"_s, u""_s, QByteArray("ñ"),
        u"Peñíscola"_s, u""_s,      u"Peñíscola"_s, qlonglong(-8), QVariant()};
    // Must match the stored values position by position, and in number, since both lists are
    // repeated by remainder. The blob is expected as text.
    const QList<ValorLista> esperados {
        qint64(7), u"siete"_s,     {},         7.5, u"siete"_s, u"7"_s, u""_s, u"ñ"_s, u"Peñíscola"_s,
        u""_s,     u"Peñíscola"_s, qint64(-8), {}};
    // Many rows, so that the column's repeated texts are looked up among those it already holds.
    constexpr int Vueltas = 400;
    {
        platform::db::Transaction transaccion(conexion);
        // 400 rounds of 13 values make 5,200 rows. Row 14, for example, takes value 14 % 13 = 1,
        // "siete".
        for (int i = 0; i < Vueltas * guardados.size(); ++i)
            conexion.execute(u"INSERT INTO Mezcla (Orden, Valor) VALUES (:O, :V)"_s,
                             {{u":O"_s, i}, {u":V"_s, guardados.at(i % guardados.size())}});
        transaccion.commit();
    }
    const FilasLista filas = consultaListas::leer(conexion, listaDeUnaColumna(u"Mezcla"_s, u"Valor"_s, false), 0, {});
    QCOMPARE(filas.numero(), Vueltas * guardados.size());
    for (int i = 0; i < filas.numero(); ++i) {
        // The code comes from Orden and not from the mixed column, so each row has one whatever
        // its cell holds.
        QCOMPARE(filas.codigo(i), std::optional<qint64>(i));
        QCOMPARE(filas.valor(i, 0), esperados.at(i % esperados.size()));
    }
}

// The order of campos is what gives a search field its number, so moving an entry changes what the
// campo numbers in busqueda_data refer to.
void TestConsultaListas::camposYColumnas_data()
{
    QTest::addColumn<TipoLista>("tipoLista");
    QTest::addColumn<TipoImpreso>("tipoImpreso");
    QTest::addColumn<QStringList>("campos");
    QTest::addColumn<QStringList>("encabezados");

    // Six fields for seven columns: the address is shown but cannot be searched.
    const QStringList profesionales = {"Número de colegiado", "Nombre", "Apellidos", "NIF", "Municipio", "Provincia"};
    const QStringList columnasProfesionales
        = {"Colegiado", "Nombre", "Apellidos", "NIF/CIF", "Domicilio", "Municipio", "Provincia"};
    // The six lists of professionals differ in the rows they show, not in their fields or columns.
    for (const TipoLista tipo : {TipoLista::Arquitectos, TipoLista::ArquitectosSimple, TipoLista::ArquitectosSociedad,
                                 TipoLista::ArquitectosAutores, TipoLista::CoordinadorSS, TipoLista::Aparejadores})
        QTest::newRow(qPrintable(tipoLista::clave(tipo)))
            << tipo << TipoImpreso::Ninguno << profesionales << columnasProfesionales;
    // These lists have no collegiate number, so the name is field 1 here and field 2 in the lists
    // above.
    for (const TipoLista tipo : {TipoLista::Contratistas, TipoLista::Clientes})
        QTest::newRow(qPrintable(tipoLista::clave(tipo)))
            << tipo << TipoImpreso::Ninguno << QStringList {"Nombre", "Apellidos", "NIF", "Municipio", "Provincia"}
            << QStringList {"Nombre", "Apellidos", "NIF/CIF", "Domicilio", "Municipio", "Provincia"};
    // Fields and columns follow different orders: the site is the fifth field but the third
    // column, so a field number cannot serve as a column number.
    QTest::newRow("PROYECTOS_A")
        << TipoLista::Proyectos << TipoImpreso::Ninguno
        << QStringList {"Número de expediente",   "Trabajo",      "Municipio",        "Provincia",
                        "Ubicación del proyecto", "Fecha visado", "Fecha fin de obra"}
        << QStringList {"Nº Exp", "Trabajo", "Emplazamiento", "Municipio", "Provincia", "F. Visado", "F. Fin de obra"};
    QTest::newRow("COSTES") << TipoLista::Costes << TipoImpreso::Ninguno
                            << QStringList {"Código", "Tipo", "Descripción"}
                            << QStringList {"Código", "Tipo", "Descripción", "Ct", "Cc"};
    // This list also shows a place, which is not among its search fields.
    QTest::newRow("DATOSA4A5 A5") << TipoLista::DatosA4A5 << TipoImpreso::A5 << QStringList {"Proyecto", "Fecha"}
                                  << QStringList {"Proyecto", "Lugar", "Fecha"};
    QTest::newRow("DATOSB4") << TipoLista::DatosB4 << TipoImpreso::B4Ajeno
                             << QStringList {"Perceptor", "Pagador", "Ejercicio", "Nº justificante"}
                             << QStringList {"Perceptor", "Pagador", "Ejercicio", "Nº justificante"};
}

// Compares names and order of fields and headings; no database is opened.
void TestConsultaListas::camposYColumnas()
{
    QFETCH(TipoLista, tipoLista);
    QFETCH(TipoImpreso, tipoImpreso);
    QFETCH(QStringList, campos);
    QFETCH(QStringList, encabezados);

    const auto lista = listas().definicion(tipoLista, tipoImpreso);
    QVERIFY(lista);
    QStringList textosCampos;
    for (const auto& campo : lista->campos)
        textosCampos.append(campo.texto);
    QStringList titulos;
    for (const Columna& columna : lista->encabezados)
        titulos.append(columna.titulo);
    QCOMPARE(textosCampos, campos);
    QCOMPARE(titulos, encabezados);
    // Columns and headings are paired by position, so a different count would put titles over the
    // wrong cells.
    QCOMPARE(lista->columnas.size(), lista->encabezados.size());
}

void TestConsultaListas::listasSinDefinicion()
{
    // The stored impresos of a table shared by two kinds list only under their sub-type.
    QVERIFY(!listas().definicion(TipoLista::DatosA1B2));
    // A sub-type that exists but belongs to another table must be refused as well as a missing
    // one.
    QVERIFY(!listas().definicion(TipoLista::DatosA4A5, TipoImpreso::A1));
    // The accepted pair shows that the refusals above are due to the sub-type and not to a missing
    // registration.
    QVERIFY(listas().definicion(TipoLista::DatosA4A5, TipoImpreso::A5));
}

void TestConsultaListas::cadaTipoTieneSuLista_data()
{
    QTest::addColumn<TipoLista>("tipoLista");
    QTest::addColumn<TipoImpreso>("tipoImpreso");

    // The kinds whose stored impresos share a table list each sub-type; the others any.
    const QMap<TipoLista, QList<TipoImpreso>> subtipos
        = {{TipoLista::DatosA1B2, {TipoImpreso::A1, TipoImpreso::B2}},
           {TipoLista::DatosA4A5, {TipoImpreso::A4, TipoImpreso::A5}},
           {TipoLista::DatosB4, {TipoImpreso::B4Ajeno, TipoImpreso::B4Propio}}};
    // Walks the enumeration by number, which needs its values to run from 0 without gaps and this
    // one to be the last. A type added after it would not be visited.
    for (int i = 0; i <= int(TipoLista::DatosComunicadoDireccionYCoordinador); ++i) {
        const auto tipo = TipoLista(i);
        // Types absent from the map fall back to a single pass with Ninguno.
        for (const TipoImpreso subtipo : subtipos.value(tipo, {TipoImpreso::Ninguno})) {
            // Trimming removes the blank left at the end when the sub-type has no text.
            const QString nombre = (tipoLista::clave(tipo) + u' ' + tipoImpreso::texto(subtipo)).trimmed();
            QTest::newRow(qPrintable(nombre)) << tipo << subtipo;
        }
    }
}

// Looks only for the minimum a list needs to be read and shown. The exact fields and headings of
// several lists are checked in camposYColumnas.
void TestConsultaListas::cadaTipoTieneSuLista()
{
    // What the owners register at start-up gives every list a table, a key and columns to show.
    QFETCH(TipoLista, tipoLista);
    QFETCH(TipoImpreso, tipoImpreso);
    const std::optional<consultaListas::DefinicionLista> lista = listas().definicion(tipoLista, tipoImpreso);
    QVERIFY(lista);
    QVERIFY(!lista->tabla.isEmpty());
    QVERIFY(!lista->columnaClave.isEmpty());
    QVERIFY(!lista->columnas.isEmpty());
}

// Each question names the record in its own way: a project by its file number, a person by name
// and surname.
void TestConsultaListas::preguntaDeBorradoPorNombre_data()
{
    QTest::addColumn<TipoLista>("tipoLista");
    QTest::addColumn<qint64>("codigo");
    QTest::addColumn<QString>("pregunta");

    QTest::newRow("project") << TipoLista::Proyectos << qint64(2)
                             << u"¿Está seguro de eliminar el proyecto con expediente número 2008/010?"_s;
    QTest::newRow("architect") << TipoLista::Arquitectos << qint64(1)
                               << u"¿Está seguro de eliminar el arquitecto José MUÑOZ García?"_s;
    QTest::newRow("technical architect") << TipoLista::Aparejadores << qint64(6)
                                         << u"¿Está seguro de eliminar el arquitecto técnico Lucía Núñez?"_s;
    QTest::newRow("contractor") << TipoLista::Contratistas << qint64(9)
                                << u"¿Está seguro de eliminar el contratista Obras García e Hijos?"_s;
    // The blank between name and surname remains when the surname is Null, so the question ends in
    // "Pedro ?".
    QTest::newRow("client without surname")
        << TipoLista::Clientes << qint64(3) << u"¿Está seguro de eliminar el cliente Pedro ?"_s;
}

void TestConsultaListas::preguntaDeBorradoPorNombre()
{
    QFETCH(TipoLista, tipoLista);
    QFETCH(qint64, codigo);
    QFETCH(QString, pregunta);

    // The question names the record from its row's columns by their names: rows read with the
    // columns in reverse order ask the same.
    testsupport::EntornoPrograma fixtura(sinVentana());
    QVERIFY(fixtura.esValido());
    platform::db::Connection conexion;
    conexion.open(platform::db::connectionStringFor(fixtura.baseDatos.file()));
    // A copy, because its columns are reversed below and the registered definition serves the
    // other tests.
    consultaListas::DefinicionLista lista = *listas().definicion(tipoLista);
    // The first pass uses the registered order and the second the reversed one; the expected
    // question is the same in both.
    for (const bool invertidas : {false, true}) {
        if (invertidas)
            std::reverse(lista.columnas.begin(), lista.columnas.end());
        // Searched again in each pass, because the cells of a row follow the order of the
        // definition's columns.
        const std::vector<FilaLista> filas = consultaListas::buscar(conexion, lista, 0, {});
        // The record is found by its code. A row without a code does not equal any number and is
        // passed over.
        const auto fila
            = std::find_if(filas.cbegin(), filas.cend(), [&](const FilaLista& f) { return f.codigo == codigo; });
        QVERIFY(fila != filas.cend());
        // The column list goes along with the row, since the row's cells carry only values and
        // their order has just changed.
        QCOMPARE(borradoRegistros::pregunta(m_sesion.registros().propietarios, tipoLista, lista.columnas, *fila),
                 pregunta);
    }
}

// Starts a core application without GUI support, which suits tests that create no widgets. The
// class is declared in a source file, so the generated moc code has to be included after it.
QTEST_GUILESS_MAIN(TestConsultaListas)
#include "tst_consultaListas.moc"
