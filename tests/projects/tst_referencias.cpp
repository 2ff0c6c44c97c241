/*
 * Runs the project and settings windows through Qt Test while the records they name are deleted or
 * refiled in the database behind them, and checks what the next save tells the user and stores. In
 * one group of cases a record is picked in an open window and lost afterwards; these end in
 * guardarSinNada, which wants a single message and an unchanged database dump. In the other group
 * the record is lost before the window opens, so the window loads a dangling reference, which the
 * save keeps or, once the user clears it, removes. The moment of the database change relative to
 * opening and picking is therefore what separates the two groups, and moving it turns one into the
 * other. Project 40 and the helpers that read it back serve the cases on stored projects with
 * missing people.
 */
#include "base/propietariosRegistros.h"
#include "base/registros.h"
#include "people/propietarioPersonas.h"
#include "platform/db/connection.h"
#include "settings/integracion.h"
#include "tests/projects/tst_proyecto.h"
#include "tests/settings/ayudasConfiguracion.h"

#include <QPointer>

// The two record types travel as columns of the test tables, and QTest::addColumn and QFETCH move
// column values by metatype. The declarations must stay at global scope and ahead of the first use
// as a column.
Q_DECLARE_METATYPE(RegistroCitado)
Q_DECLARE_METATYPE(RegistroNombrado)

using platform::ui::Button;
using testsupport::pulsar;
using testsupport::ScopedDialogs;
using testsupport::teclear;
using testsupport::texto;
using namespace pruebasProyecto;
using namespace Qt::StringLiterals;

// A record a window names, deleted by another workstation between the pick and the save: the save
// stores nothing, says which record is gone and keeps the window with what was typed. A record the
// stored project or settings named before the window opened, gone since (an older database let
// people go freely), never stops an unrelated save.
class TestReferencias : public testsupport::SuiteConPrograma
{
    Q_OBJECT

public:
    TestReferencias()
        : SuiteConPrograma(opcionesProyecto)
    { }

private slots:
    // Qt Test pairs a test with its table by name: mensaje_data fills the rows and mensaje then
    // runs once for each of them. Renaming one slot without the other would leave the test without
    // its rows, and QFETCH would have nothing to fetch.
    void mensaje_data();
    void mensaje();
    void proyecto_data();
    void proyecto();
    void proyectoGuardado_arquitectoYClienteBorrados();
    void configuracion_data();
    void configuracion();
    void proyectoConFaltantes_data();
    void proyectoConFaltantes();
    void proyectoFaltanteQuitado_data();
    void proyectoFaltanteQuitado();
    void proyectoArquitectoFaltanteQuitado();
    void proyectoOtroTipo_data();
    void proyectoOtroTipo();
    void configuracionConFaltante_data();
    void configuracionConFaltante();
    void configuracionFaltanteCambiadaPorOtro();

private:
    // Another workstation deletes, on a connection of its own and through the owner of the record
    // as its list does, each record given (a representative by its own row).
    void borrarEnOtroPuesto(const QList<RegistroNombrado>& registros);
    // Presses Aceptar expecting only the message about the record gone; the database is unchanged.
    void guardarSinNada(QWidget* ventana, const QString& mensaje);
    void crearCasaCinco();
    QStringList guardadoCasaCinco();
    static QStringList personasMostradas(QWidget* ventana);
    void prepararCaso() override;
};

// Gives the session and the menu what the cases lean on later: borrarEnOtroPuesto asks the
// session's registry for the owner of each list, and the settings cases open the settings window.
// Both calls dereference m_entorno, so it has to exist by the time this runs.
void TestReferencias::prepararCaso()
{
    integrarConfiguracion(m_entorno->menu());
    propietarioPersonas::registrar(m_entorno->sesion);
}

// The whole list goes in one transaction, so a case that names two records loses both at the same
// moment. A QVERIFY or QCOMPARE that fails here returns from this helper before the commit, but
// not from the calling test, which goes on with its remaining steps and is still reported as
// failed.
void TestReferencias::borrarEnOtroPuesto(const QList<RegistroNombrado>& registros)
{
    platform::db::Connection otro;
    // The second connection opens the same database file as the window under test, so what it
    // commits is what the save finds.
    otro.open(platform::db::connectionStringFor(m_entorno->baseDatos.file()));
    platform::db::Transaction transaccion(otro);
    for (const RegistroNombrado& registro : registros) {
        switch (registro.tipo) {
        // The code of a representative is matched against Codigo_Cli, the column that also
        // identifies clients. {Representante, 1} therefore removes the representative filed under
        // client 1 and leaves client 1 itself in place.
        case RegistroNombrado::Tipo::Representante:
            otro.execute(u"DELETE FROM REPRESENTANTES WHERE Codigo_Cli = :C"_s, {{u":C"_s, registro.codigo}});
            break;
        case RegistroNombrado::Tipo::Cliente:
            QVERIFY(m_entorno->sesion.registros().propietarios.de(TipoLista::Clientes)->borrar(otro, registro.codigo));
            break;
        case RegistroNombrado::Tipo::Aparejador:
            QVERIFY(
                m_entorno->sesion.registros().propietarios.de(TipoLista::Aparejadores)->borrar(otro, registro.codigo));
            break;
        case RegistroNombrado::Tipo::Contratista:
            QVERIFY(
                m_entorno->sesion.registros().propietarios.de(TipoLista::Contratistas)->borrar(otro, registro.codigo));
            break;
        // An architect still named somewhere would show up in usos and fail the case here. For
        // that reason proyecto clears CodSoc in the settings before it deletes architect 1.
        case RegistroNombrado::Tipo::Arquitecto:
            // Nobody names it yet: the delete is rightly allowed.
            QCOMPARE(m_entorno->sesion.registros().propietarios.de(TipoLista::Arquitectos)->usos(otro, registro.codigo),
                     QStringList());
            QVERIFY(
                m_entorno->sesion.registros().propietarios.de(TipoLista::Arquitectos)->borrar(otro, registro.codigo));
            break;
        case RegistroNombrado::Tipo::Proyecto:
            QVERIFY(m_entorno->sesion.registros().propietarios.de(TipoLista::Proyectos)->borrar(otro, registro.codigo));
            break;
        }
    }
    // Without the commit the deletes would stay invisible to the window's connection and the save
    // would find the records still there.
    transaccion.commit();
}

// Call it after the other workstation's change: the dump taken first is the reference, so the
// deletion must already be in it. Callers also close their own ScopedDialogs beforehand, which
// keeps messages from opening and picking out of the count made here.
void TestReferencias::guardarSinNada(QWidget* ventana, const QString& mensaje)
{
    const QStringList antes = testsupport::Volcado::de(*m_entorno).lineas();
    ScopedDialogs dialogos;
    dialogos->expectMessage(Button::Ok, mensaje);
    pulsar(ventana, u"cmd_Guardar"_s);
    QVERIFY(dialogos->verifyAllConsumed());
    // The expected message having appeared is not enough. The count rules out a second one, such
    // as a success message after the warning or a warning for each lost record.
    QCOMPARE(dialogos->shown().size(), 1);
    QCOMPARE(dialogos->shown().first().text, mensaje);
    // Comparing the dump of the database, and not just the project or the settings, also catches a
    // save that wrote some rows before it noticed the missing record.
    QCOMPARE(testsupport::Volcado::de(*m_entorno).lineas(), antes);
}

void TestReferencias::mensaje_data()
{
    QTest::addColumn<RegistroCitado>("citado");
    QTest::addColumn<QString>("mensaje");
    using T = RegistroNombrado::Tipo;
    // With no role given, the noun follows the kind of record and the sentence is masculine.
    QTest::newRow("an architect by name") << RegistroCitado {{T::Arquitecto, 4}, u"Libre Zeta"_s}
                                          << u"El arquitecto Libre Zeta ya no existe: lo ha eliminado otro usuario. "
                                             "Elija otro."_s;
    // The record is still of kind Arquitecto; it is the role Sociedad that changes the noun and,
    // with it, the agreement in "la ha eliminado" and "Elija otra".
    QTest::newRow("a company, feminine")
        << RegistroCitado {{T::Arquitecto, 5}, u"Otra SL"_s, RegistroCitado::Papel::Sociedad}
        << u"La sociedad Otra SL ya no existe: la ha eliminado otro usuario. Elija otra."_s;
    // A name made of blanks counts as no name. The two spaces must not reach the sentence, which
    // says "El proyecto elegido" instead.
    QTest::newRow("a project without a name shown") << RegistroCitado {{T::Proyecto, 9}, u"  "_s}
                                                    << u"El proyecto elegido ya no existe: lo ha eliminado otro "
                                                       "usuario. Elija otro."_s;
}

// Checks the wording alone, with no window or database change. The cases below expect the same
// sentences as the outcome of a save.
void TestReferencias::mensaje()
{
    QFETCH(RegistroCitado, citado);
    QFETCH(QString, mensaje);
    QCOMPARE(RegistroDesaparecido(citado).mensaje(), mensaje);
}

void TestReferencias::proyecto_data()
{
    // The number of the search that elegir uses; -1 means that nothing is picked and the record
    // comes with the new project by itself.
    QTest::addColumn<int>("buscar");
    QTest::addColumn<QString>("clave");
    // Tells how the key reaches elegir: true passes it in the list of ticked keys, false as the
    // single key selected.
    QTest::addColumn<bool>("marcada");
    QTest::addColumn<RegistroNombrado>("borrado");
    QTest::addColumn<QString>("mensaje");
    using T = RegistroNombrado::Tipo;
    // Completes the masculine sentence around the person's role and name. The company's row spells
    // out its own text because its sentence is feminine.
    const auto el = [](const QString& quien) {
        return quien + u" ya no existe: lo ha eliminado otro usuario. Elija otro."_s;
    };
    QTest::newRow("an architect") << 0 << u"K4"_s << false << RegistroNombrado {T::Arquitecto, 4}
                                  << el(u"El arquitecto Eva Ruiz"_s);
    QTest::newRow("an author outside the architects")
        << 1 << u"K4"_s << true << RegistroNombrado {T::Arquitecto, 4} << el(u"El arquitecto Eva Ruiz"_s);
    QTest::newRow("the client") << 2 << u"K2"_s << false << RegistroNombrado {T::Cliente, 2}
                                << el(u"El cliente Juan Paz"_s);
    // The pick is client 1, but the record deleted is the representative. Picking a client brings
    // its representative into the project, and the save has to check that second reference as
    // well, even though the client is still there.
    QTest::newRow("the representative") << 2 << u"K1"_s << false << RegistroNombrado {T::Representante, 1}
                                        << el(u"El representante Marta Ros"_s);
    QTest::newRow("a technical architect")
        << 4 << u"K10"_s << true << RegistroNombrado {T::Aparejador, 10} << el(u"El aparejador Pedro Mar"_s);
    QTest::newRow("a contractor") << 5 << u"K20"_s << true << RegistroNombrado {T::Contratista, 20}
                                  << el(u"El contratista Obras SA"_s);
    QTest::newRow("the coordinator") << 6 << u"K4"_s << false << RegistroNombrado {T::Arquitecto, 4}
                                     << el(u"El redactor del estudio de seguridad y salud Eva Ruiz"_s);
    // Nobody is picked here. A new project already names architect 1 as the practice's company, so
    // the message uses the company's wording although the deleted record is of kind Arquitecto.
    QTest::newRow("the practice's company")
        << -1 << QString() << false << RegistroNombrado {T::Arquitecto, 1}
        << u"La sociedad Estudio SL ya no existe: la ha eliminado otro usuario. Elija otra."_s;
}

// A new project names one record that another workstation then deletes.
void TestReferencias::proyecto()
{
    QFETCH(int, buscar);
    QFETCH(QString, clave);
    QFETCH(bool, marcada);
    QFETCH(RegistroNombrado, borrado);
    QFETCH(QString, mensaje);

    // A QPointer turns null when its widget is destroyed. The QVERIFY on it after the save
    // therefore proves that the window survived, where a plain pointer would still look valid.
    QPointer<QWidget> ventana;
    {
        // The block ends before guardarSinNada starts its own ScopedDialogs, so anything shown
        // while opening and picking belongs to this one.
        ScopedDialogs dialogos;
        ventana = m_entorno->abrirVentana(Proyecto, ModoVentana::Alta);
        QVERIFY(ventana);
        if (buscar >= 0) {
            elegir(ventana, buscar, marcada ? QStringList {clave} : QStringList(), marcada ? QString() : clave);
            // A picked architect needs a share. The save insists on shares that add up to 100, and
            // leaving them unset could bring up that message in place of the one about the deleted
            // record.
            if (buscar == 0)
                pulsar(ventana, u"img_Porcentajes"_s);
        }
        teclear(ventana, "txt_Trabajo", "Casa en la sierra");
    }
    // Read before the delete and the save, so that the last comparison shows the failed save left
    // the client box alone, whichever client the row picked, if any.
    const QString cliente = texto(ventana, "txt_Cliente");
    // The practice's company is the settings' and named by the project; the settings let it go first.
    if (borrado.tipo == RegistroNombrado::Tipo::Arquitecto && borrado.codigo == 1)
        m_entorno->ejecutar("UPDATE Config SET CodSoc = NULL");
    borrarEnOtroPuesto({borrado});

    guardarSinNada(ventana, mensaje);
    // Nothing lost: the window stays open with what was typed.
    QVERIFY(ventana);
    // The registered project window must be the same object, which rules out a window closed and
    // opened again with fresh contents.
    QCOMPARE(m_entorno->ventana(Proyecto), ventana.data());
    QCOMPARE(texto(ventana, "txt_Trabajo"), u"Casa en la sierra"_s);
    QCOMPARE(texto(ventana, "txt_Cliente"), cliente);
}

// A stored project: a free architect and a free client picked on one workstation, both deleted on
// another, then Aceptar: nothing stored, and the message names one of them.
void TestReferencias::proyectoGuardado_arquitectoYClienteBorrados()
{
    // Project 30 starts with client 1 and architect 2 holding the full 100,00. These stored values
    // are what must still be there after the refused save.
    m_entorno->ejecutar("INSERT INTO Proyectos_A (PryCod, Trabajo, Codigo_Cliente, CLINOM) VALUES (30, 'Nave', 1, "
                        "'Promo SA')");
    m_entorno->ejecutar("INSERT INTO Arquitectos_Proyecto (PryCod, Codigo_Arq, PorPar_Arq) VALUES (30, 2, '100,00')");
    QPointer<QWidget> ventana;
    {
        ScopedDialogs dialogos;
        ventana = m_entorno->abrirVentana(Proyecto, ModoVentana::Modificar, 30);
        QVERIFY(ventana);
        elegir(ventana, 0, {}, u"K4"_s);
        // Architect 4 has just joined architect 2, who held everything, so the shares are dealt
        // out again before saving.
        pulsar(ventana, u"img_Porcentajes"_s);
        elegir(ventana, 2, {}, u"K2"_s);
    }
    QCOMPARE(texto(ventana, "txt_Cliente"), u"Juan Paz"_s);
    borrarEnOtroPuesto({{RegistroNombrado::Tipo::Arquitecto, 4}, {RegistroNombrado::Tipo::Cliente, 2}});

    // Two references are missing but one message is expected, and it names the client although the
    // architect comes first in the list of deletes. Changing the order in which the save checks
    // its references would change this text.
    guardarSinNada(ventana, u"El cliente Juan Paz ya no existe: lo ha eliminado otro usuario. Elija otro."_s);
    QVERIFY(ventana);
    QCOMPARE(m_entorno->consultar("SELECT Codigo_Cliente FROM Proyectos_A WHERE PryCod = 30")
                 .first()
                 .value("Codigo_Cliente")
                 .toInt(),
             1);
    // The two counts differ on purpose: the database keeps the one stored architect, while the
    // list in the window still shows two, the stored one and the lost pick the user has to
    // replace.
    QCOMPARE(m_entorno->consultar("SELECT Codigo_Arq FROM Arquitectos_Proyecto").size(), 1);
    QCOMPARE(lista(ventana).numeroFilas(), 2);
}

void TestReferencias::configuracion_data()
{
    // The suffix of the search button, which counts from 0: architect 3 is button 2, and the
    // company has button 4, after the four architects.
    QTest::addColumn<int>("indice");
    QTest::addColumn<QString>("clave");
    QTest::addColumn<QString>("mensaje");
    QTest::newRow("architect 3") << 2 << u"K4"_s
                                 << u"El arquitecto Eva Ruiz ya no existe: lo ha eliminado otro usuario. Elija otro."_s;
    QTest::newRow("the company") << 4 << u"K5"_s
                                 << u"La sociedad Otra SL ya no existe: la ha eliminado otro usuario. Elija otra."_s;
}

// The settings name an architect or a company picked, then deleted by another workstation.
void TestReferencias::configuracion()
{
    QFETCH(int, indice);
    QFETCH(QString, clave);
    QFETCH(QString, mensaje);
    m_entorno->ejecutar("UPDATE Config SET Arq1Nom = 'Ana Sanz', Arq2Nom = 'Luis Gil', Arq1Col = '101', Arq2Col = "
                        "'102', SocNom = 'Estudio SL', Modulo = 485, IVA = 21, IRPF = 15");
    QPointer<QWidget> ventana;
    {
        ScopedDialogs dialogos;
        ventana = abrirConfiguracion(*m_entorno);
        QVERIFY(ventana);
        pulsar(ventana, u"img_Buscar_%1"_s.arg(indice));
        frmBuscarSeleccionar* seleccion = frmBuscarSeleccionar::abierta(ventana);
        QVERIFY(seleccion);
        QVERIFY(m_entorno->seleccionarFila(*seleccion, clave));
        // Selecting the row only marks it in the picker. This click is what confirms the choice,
        // and the delete must come after it or the settings window would hold no reference to
        // lose.
        QTest::mouseClick(seleccion->cmd_Seleccionar, Qt::LeftButton);
    }
    // The key is the letter K followed by the code, so dropping the first character of "K5" gives
    // 5. The company is deleted as an Arquitecto too, because it is filed with them and has the
    // same owner.
    borrarEnOtroPuesto({{RegistroNombrado::Tipo::Arquitecto, clave.mid(1).toInt()}});
    guardarSinNada(ventana, mensaje);
    QVERIFY(ventana);
    QCOMPARE(m_entorno->ventana(u"frmConfiguracion"_s), ventana.data());
}

// Project 40, "Casa Cinco", names every kind of person: client 1,
// representative 1, coordinator 4, the practice's company 1 with architects 2 and 3 at 50 % each,
// both authors and members of the company, technical architect 10 and contractor 20.
void TestReferencias::crearCasaCinco()
{
    m_entorno->ejecutar("INSERT INTO Proyectos_A (PryCod, Trabajo, PRYF1, PRYF2, PRYF3, PRYF4, PRYNTS, "
                        "Codigo_Cliente, CLINOM, Codigo_Representante, Codigo_SeguridadSalud, ARQREG) VALUES (40, "
                        "'Casa Cinco', 0, 0, 0, 0, 'Notas', 1, 'Promo SA', 1, 4, 1)");
    // The company's row has no share of its own (NULL) and is the one marked EsPropiaSociedad; the
    // two architects make up the total, 50,00 + 50,00. It is inserted first, and the check on the
    // stored list in proyectoArquitectoFaltanteQuitado expects it first.
    m_entorno->ejecutar("INSERT INTO Arquitectos_Proyecto (PryCod, Codigo_Arq, NumCol, PorPar_Arq, EsAutorProyecto, "
                        "PerteneceSociedad, EsPropiaSociedad) VALUES (40, 1, '900', NULL, 0, 0, 1), "
                        "(40, 2, '101', '50,00', 1, 1, 0), (40, 3, '102', '50,00', 1, 1, 0)");
    m_entorno->ejecutar("INSERT INTO Autores_Proyecto (PryCod, Codigo_Arq) VALUES (40, 2), (40, 3)");
    m_entorno->ejecutar("INSERT INTO Aparejadores_Proyecto (PryCod, Codigo_Apa) VALUES (40, 10)");
    m_entorno->ejecutar("INSERT INTO Constructores_Proyecto (PryCod, Codigo_Cons) VALUES (40, 20)");
}

// Every stored value of project 40 and its link rows, each with its storage class, but its notes
// and the link rows' own keys.
QStringList TestReferencias::guardadoCasaCinco()
{
    QStringList lineas;
    for (const QString& tabla : {u"Proyectos_A"_s, u"Arquitectos_Proyecto"_s, u"Autores_Proyecto"_s,
                                 u"Aparejadores_Proyecto"_s, u"Constructores_Proyecto"_s}) {
        // Rows are read in storage order, so link rows saved again in a different order also count
        // as a change.
        for (const platform::db::Row& fila :
             m_entorno->consultar(u"SELECT * FROM %1 WHERE PryCod = 40 ORDER BY rowid"_s.arg(tabla))) {
            QStringList valores;
            for (int i = 0; i < fila.count(); ++i) {
                const QString columna = fila.columnName(i);
                // The notes are what proyectoConFaltantes edits, and Id may change if link rows
                // are written again, without any reference having changed. Leaving both out lets
                // the remaining values be compared exactly.
                if (columna == u"PRYNTS"_s || columna == u"Id"_s)
                    continue;
                const QVariant& valor = fila.value(i);
                // The type name goes next to the value, so a code stored as a number and the same
                // code stored as text give different lines. NULL is written as such, which keeps
                // an empty string from passing for it.
                valores.append(columna + u'='
                               + (valor.isNull() ? u"NULL"_s : valor.typeName() + u':' + valor.toString()));
            }
            lineas.append(tabla + u": "_s + valores.join(u", "_s));
        }
    }
    return lineas;
}

// What the project window shows of its people: the person boxes and the architects' names.
QStringList TestReferencias::personasMostradas(QWidget* ventana)
{
    // Architects come first and the person boxes after them, in one flat list. The caller looks
    // for its mark anywhere in it, so it proves that the lost record is shown as gone, not in
    // which box.
    QStringList textos = columna(lista(ventana), ModeloArquitectos::Nombre);
    for (const char* caja : {"txt_Cliente", "txt_Representante", "txt_CoordinadorSyS", "txt_Aparejador",
                             "txt_Constructor", "txt_AutorProyecto"})
        textos.append(texto(ventana, caja));
    return textos;
}

// Each case: the statement that, before the window opens, takes away the record one role of
// project 40 names, the lines of the one warning its load gives, and the text that shows it gone.
void TestReferencias::proyectoConFaltantes_data()
{
    // May hold several statements separated by a semicolon and a space; the test splits on exactly
    // that, so a statement must not contain that pair itself.
    QTest::addColumn<QString>("falta");
    // One entry for each line of the warning, in the order shown. An empty list means that the
    // window must open with no message at all.
    QTest::addColumn<QStringList>("ausentes");
    QTest::addColumn<QString>("marca");
    // The same person can be lost in two roles. Architect 3 is both architect and author, so one
    // deletion gives one line with each of these openings.
    const QString arquitecto = u"uno de los arquitectos asociado al proyecto: "_s;
    const QString autor = u"uno de los arquitectos autores del proyecto: "_s;
    // The reference is pointed at code 77 while client 1 stays in its table. The name shown comes
    // from CLINOM, the copy kept in the project's own row.
    QTest::newRow("client") << u"UPDATE Proyectos_A SET Codigo_Cliente = 77, CLINOM = 'Cliente Antiguo'"_s
                            << QStringList {u"el cliente: (eliminado) Cliente Antiguo"_s}
                            << u"(eliminado) Cliente Antiguo"_s;
    QTest::newRow("representative, by the name the project keeps")
        << u"DELETE FROM REPRESENTANTES WHERE Codigo_Cli = 1; UPDATE Proyectos_A SET REPNOM = 'Marta Ros'"_s
        << QStringList {u"el representante: (eliminado) Marta Ros"_s} << u"(eliminado) Marta Ros"_s;
    // Without a name in REPNOM there is nothing to show but the code, hence "código 1" where the
    // previous case reads "Marta Ros".
    QTest::newRow("representative without a name kept")
        << u"DELETE FROM REPRESENTANTES WHERE Codigo_Cli = 1"_s
        << QStringList {u"el representante: (eliminado) código 1"_s} << u"(eliminado) código 1"_s;
    QTest::newRow("coordinator")
        << u"DELETE FROM OTROS WHERE Codigo_Cli = 4"_s
        << QStringList {u"el redactor del estudio de seguridad y salud: (eliminado) código 4"_s}
        << u"(eliminado) código 4"_s;
    QTest::newRow("the practice's company")
        << u"DELETE FROM OTROS WHERE Codigo_Cli = 1"_s << QStringList {arquitecto + u"(eliminado) código 1"_s}
        << u"(eliminado) código 1"_s;
    QTest::newRow("an architect and author")
        << u"DELETE FROM OTROS WHERE Codigo_Cli = 3"_s
        << QStringList {arquitecto + u"(eliminado) código 3"_s, autor + u"(eliminado) código 3"_s}
        << u"(eliminado) código 3"_s;
    // The person still exists but under another category, so the mark reads "ya no es arquitecto"
    // and not "eliminado". A check that only looked for the code would miss this case.
    QTest::newRow("an architect now a technical architect")
        << u"UPDATE OTROS SET Categoria = 'ARQUITECTO TECNICO' WHERE Codigo_Cli = 2"_s
        << QStringList {arquitecto + u"(ya no es arquitecto) código 2"_s, autor + u"(ya no es arquitecto) código 2"_s}
        << u"(ya no es arquitecto) código 2"_s;
    // Three losses share one warning, in the order client, representative, coordinator. The mark
    // looks for the client alone; the other two are covered by the exact text of the warning.
    QTest::newRow("client, representative and coordinator at once")
        << u"DELETE FROM CLIENTES WHERE Codigo_Cli = 1; DELETE FROM REPRESENTANTES WHERE Codigo_Cli = 1; "
           "DELETE FROM OTROS WHERE Codigo_Cli = 4"_s
        << QStringList {u"el cliente: (eliminado) Promo SA"_s, u"el representante: (eliminado) código 1"_s,
                        u"el redactor del estudio de seguridad y salud: (eliminado) código 4"_s}
        << u"(eliminado) Promo SA"_s;
    // The technical architect and the contractor are marked as gone in their boxes but raise no
    // warning on loading, hence the empty list here and in the next case.
    QTest::newRow("technical architect") << u"DELETE FROM OTROS WHERE Codigo_Cli = 10"_s << QStringList()
                                         << u"(eliminado) código 10"_s;
    QTest::newRow("contractor") << u"DELETE FROM OTROS WHERE Codigo_Cli = 20"_s << QStringList()
                                << u"(eliminado) código 20"_s;
}

// A stored project naming records that are gone loads with one warning naming each of them and
// shows each reference as gone; a change of its notes alone is stored, and every stored reference
// stays as it was.
void TestReferencias::proyectoConFaltantes()
{
    QFETCH(QString, falta);
    QFETCH(QStringList, ausentes);
    QFETCH(QString, marca);
    crearCasaCinco();
    for (const QString& sentencia : falta.split(u"; "_s))
        m_entorno->ejecutar(sentencia);
    // Taken after the records are removed, because some of those statements also alter project 40,
    // such as the one that sets the client to 77. Taken earlier, it would report those changes as
    // the save's doing.
    const QStringList antes = guardadoCasaCinco();

    QPointer<QWidget> ventana;
    {
        ScopedDialogs dialogos;
        if (!ausentes.isEmpty()) {
            // Builds the exact text: a heading, a line with a dash for each missing record and a
            // closing sentence in singular or plural. Two missing entries give four lines and "Se
            // mantienen".
            QStringList lineas {u"No se han podido cargar los datos de:"_s};
            for (const QString& ausente : ausentes)
                lineas.append(u"- "_s + ausente);
            lineas.append(ausentes.size() == 1 ? u"Se mantiene en el proyecto hasta que elija otro."_s
                                               : u"Se mantienen en el proyecto hasta que elija otros."_s);
            dialogos->expectMessage(Button::Ok, lineas.join(u"\r\n"_s));
        }
        // The warning appears while the window loads, so its expectation has to be in place before
        // this call.
        ventana = m_entorno->abrirVentana(Proyecto, ModoVentana::Modificar, 40);
        QVERIFY(ventana);
        QVERIFY(dialogos->verifyAllConsumed());
        QCOMPARE(dialogos->shown().size(), ausentes.isEmpty() ? 0 : 1);
    }
    QVERIFY2(personasMostradas(ventana).join(u" | "_s).contains(marca),
             qPrintable(personasMostradas(ventana).join(u" | "_s)));

    // Only the notes change, the one edited value that guardadoCasaCinco leaves out. Any other
    // difference after the save is therefore a reference or value it should have left alone.
    teclear(ventana, u"txt_Notas"_s, u"Notas nuevas"_s);
    ScopedDialogs dialogos;
    dialogos->expectMessage(Button::Ok, u"Datos del proyecto modificados correctamente"_s);
    pulsar(ventana, u"cmd_Guardar"_s);
    QVERIFY(dialogos->verifyAllConsumed());
    QCOMPARE(dialogos->shown().size(), 1);
    QCOMPARE(m_entorno->consultar("SELECT PRYNTS FROM Proyectos_A WHERE PryCod = 40").first().text(u"PRYNTS"_s),
             u"Notas nuevas"_s);
    QCOMPARE(guardadoCasaCinco(), antes);
}

// Each case: the record taken away before the window opens, the button that clears its field,
// and the statement that reads what is stored of it after the save.
void TestReferencias::proyectoFaltanteQuitado_data()
{
    QTest::addColumn<QString>("falta");
    // How many messages loading gives: none for a technical architect or a contractor, one for the
    // other roles.
    QTest::addColumn<int>("avisos");
    QTest::addColumn<QString>("borrar");
    // A query without its WHERE, since the test appends the condition on project 40.
    QTest::addColumn<QString>("quedan");
    // Values are joined with a semicolon and rows with a bar; an empty string means that no row is
    // left.
    QTest::addColumn<QString>("esperado");
    // Clearing the client takes three columns with it: its code, the copy of its name and the
    // representative, who depends on the client.
    QTest::newRow("client, with its representative")
        << u"DELETE FROM CLIENTES WHERE Codigo_Cli = 1"_s << 1 << u"img_Borrar_2"_s
        << u"SELECT Codigo_Cliente, CLINOM, Codigo_Representante FROM Proyectos_A"_s << u"NULL; NULL; NULL"_s;
    QTest::newRow("coordinator") << u"DELETE FROM OTROS WHERE Codigo_Cli = 4"_s << 1 << u"img_Borrar_6"_s
                                 << u"SELECT Codigo_SeguridadSalud FROM Proyectos_A"_s << u"NULL"_s;
    QTest::newRow("technical architect") << u"DELETE FROM OTROS WHERE Codigo_Cli = 10"_s << 0 << u"img_Borrar_4"_s
                                         << u"SELECT Codigo_Apa FROM Aparejadores_Proyecto"_s << QString();
    QTest::newRow("contractor") << u"DELETE FROM OTROS WHERE Codigo_Cli = 20"_s << 0 << u"img_Borrar_5"_s
                                << u"SELECT Codigo_Cons FROM Constructores_Proyecto"_s << QString();
    // No author may remain, although only architect 3 was lost and architect 2 was an author too.
    // The button empties the whole authors field and does not pick out the missing one.
    QTest::newRow("an author") << u"DELETE FROM OTROS WHERE Codigo_Cli = 3"_s << 1 << u"img_Borrar_1"_s
                               << u"SELECT Codigo_Arq FROM Autores_Proyecto"_s << QString();
}

// A reference gone before the window opened, cleared by the user: the save removes it.
void TestReferencias::proyectoFaltanteQuitado()
{
    QFETCH(QString, falta);
    QFETCH(int, avisos);
    QFETCH(QString, borrar);
    QFETCH(QString, quedan);
    QFETCH(QString, esperado);
    crearCasaCinco();
    m_entorno->ejecutar(falta);
    QPointer<QWidget> ventana;
    {
        ScopedDialogs dialogos;
        // Here only the message itself is expected; its wording is checked in
        // proyectoConFaltantes.
        for (int i = 0; i < avisos; ++i)
            dialogos->expectMessage(Button::Ok);
        ventana = m_entorno->abrirVentana(Proyecto, ModoVentana::Modificar, 40);
        QVERIFY(ventana);
    }
    pulsar(ventana, borrar);
    ScopedDialogs dialogos;
    dialogos->expectMessage(Button::Ok, u"Datos del proyecto modificados correctamente"_s);
    pulsar(ventana, u"cmd_Guardar"_s);
    QVERIFY(dialogos->verifyAllConsumed());
    QStringList filas;
    for (const platform::db::Row& fila : m_entorno->consultar(quedan + u" WHERE PryCod = 40"_s)) {
        QStringList valores;
        // NULL is spelled out so that a cleared column can be told from one holding an empty
        // string.
        for (int i = 0; i < fila.count(); ++i)
            valores.append(fila.value(i).isNull() ? u"NULL"_s : fila.value(i).toString());
        filas.append(valores.join(u"; "_s));
    }
    QCOMPARE(filas.join(u" | "_s), esperado);
}

// An architect gone before the window opened, taken out of the list by the user: the shares shown
// miss its part and the save says why; shared again, the save stores the list without it.
void TestReferencias::proyectoArquitectoFaltanteQuitado()
{
    crearCasaCinco();
    m_entorno->ejecutar("DELETE FROM OTROS WHERE Codigo_Cli = 3");
    QPointer<QWidget> ventana;
    {
        ScopedDialogs dialogos;
        dialogos->expectMessage(Button::Ok);
        ventana = m_entorno->abrirVentana(Proyecto, ModoVentana::Modificar, 40);
        QVERIFY(ventana);
    }
    auto* arquitectos = static_cast<frmProyecto*>(ventana.data())->lvw_Arquitectos;
    // The row is looked up by the architect's code, because the company and architect 2 share the
    // list and a fixed position would depend on their order.
    const int fila = lista(ventana).posicion(3);
    QCOMPARE(lista(ventana).fila(fila).nombre, u"(eliminado) código 3"_s);
    // The delete button works on the current row, so architect 3 has to be made current before it
    // is pressed.
    arquitectos->setCurrentIndex(lista(ventana).index(fila, 0));
    {
        ScopedDialogs dialogos;
        dialogos->expectMessage(Button::Yes, u"¿Realmente desea eliminar el arquitecto (eliminado) código 3?"_s);
        pulsar(ventana, u"img_Borrar_0"_s);
        QVERIFY(dialogos->verifyAllConsumed());
    }
    {
        ScopedDialogs dialogos;
        // Architect 3 took 50 away and the company has no share, so architect 2's 50 is all that
        // is left. The message has to explain the gap as well as give the sum, since the user
        // never typed these figures.
        dialogos->expectMessage(Button::Ok,
                                u"La suma de los porcentajes de participación ha de ser 100.\r\nLos porcentajes "
                                "proporcionados suman: 50\r\nLos porcentajes mostrados no llegan a 100 porque falta "
                                "la parte de un arquitecto guardado con el proyecto que ya no existe: repártala entre "
                                "los demás."_s);
        pulsar(ventana, u"cmd_Guardar"_s);
        QVERIFY(dialogos->verifyAllConsumed());
        QCOMPARE(dialogos->shown().size(), 1);
    }
    // Deals the shares out again. With a single architect left besides the company, that one
    // receives the whole 100.
    pulsar(ventana, u"img_Porcentajes"_s);
    ScopedDialogs dialogos;
    dialogos->expectMessage(Button::Ok, u"Datos del proyecto modificados correctamente"_s);
    pulsar(ventana, u"cmd_Guardar"_s);
    QVERIFY(dialogos->verifyAllConsumed());
    QStringList guardados;
    for (const platform::db::Row& r :
         m_entorno->consultar("SELECT Codigo_Arq, PorPar_Arq FROM Arquitectos_Proyecto WHERE PryCod = 40 ORDER BY Id"))
        guardados.append(r.text(u"Codigo_Arq"_s) + u':' + r.text(u"PorPar_Arq"_s));
    // The company's share is still NULL and reads as empty text, hence "1:" with nothing after it.
    // Architect 2 goes from 50,00 to 100,00, and architect 3 has no row.
    QCOMPARE(guardados, (QStringList {u"1:"_s, u"2:100,00"_s}));
}

void TestReferencias::proyectoOtroTipo_data()
{
    QTest::addColumn<int>("buscar");
    QTest::addColumn<QString>("clave");
    QTest::addColumn<bool>("marcada");
    // Each statement changes the category and leaves the row and its code in place, so looking up
    // the code alone would still find the person. The save has to compare the kind as well.
    QTest::addColumn<QString>("cambio");
    QTest::addColumn<QString>("mensaje");
    QTest::newRow("an architect now a technical architect")
        << 0 << u"K4"_s << false << u"UPDATE OTROS SET Categoria = 'ARQUITECTO TECNICO' WHERE Codigo_Cli = 4"_s
        << u"El arquitecto Eva Ruiz ya no es arquitecto: lo ha cambiado otro usuario. Elija otro."_s;
    // The sentence uses two different words: the role in the project, "aparejador", and the
    // category the person has lost, "arquitecto técnico".
    QTest::newRow("a technical architect now a contractor")
        << 4 << u"K10"_s << true << u"UPDATE OTROS SET Categoria = 'CONSTRUCTOR' WHERE Codigo_Cli = 10"_s
        << u"El aparejador Pedro Mar ya no es arquitecto técnico: lo ha cambiado otro usuario. Elija otro."_s;
    QTest::newRow("a contractor now an architect")
        << 5 << u"K20"_s << true << u"UPDATE OTROS SET Categoria = 'ARQUITECTO' WHERE Codigo_Cli = 20"_s
        << u"El contratista Obras SA ya no es constructor: lo ha cambiado otro usuario. Elija otro."_s;
    QTest::newRow("the coordinator now a technical architect")
        << 6 << u"K4"_s << false << u"UPDATE OTROS SET Categoria = 'ARQUITECTO TECNICO' WHERE Codigo_Cli = 4"_s
        << u"El redactor del estudio de seguridad y salud Eva Ruiz ya no es arquitecto: lo ha cambiado otro usuario. "
           "Elija otro."_s;
}

// A person picked in the window and filed under another kind by another workstation before the
// save: nothing stored, and the message says the person is no longer of that kind, not gone.
void TestReferencias::proyectoOtroTipo()
{
    QFETCH(int, buscar);
    QFETCH(QString, clave);
    QFETCH(bool, marcada);
    QFETCH(QString, cambio);
    QFETCH(QString, mensaje);
    QPointer<QWidget> ventana;
    {
        ScopedDialogs dialogos;
        ventana = m_entorno->abrirVentana(Proyecto, ModoVentana::Alta);
        QVERIFY(ventana);
        elegir(ventana, buscar, marcada ? QStringList {clave} : QStringList(), marcada ? QString() : clave);
        if (buscar == 0)
            pulsar(ventana, u"img_Porcentajes"_s);
        teclear(ventana, "txt_Trabajo", "Casa en la sierra");
    }
    // The change comes after the pick, so the window still holds the person's name under the old
    // kind, and before guardarSinNada takes its dump, so it does not count as something the save
    // wrote.
    m_entorno->ejecutar(cambio);
    guardarSinNada(ventana, mensaje);
    QVERIFY(ventana);
}

void TestReferencias::configuracionConFaltante_data()
{
    QTest::addColumn<QString>("codigo");
    QTest::addColumn<QString>("nombre");
    // Builds the column pairs by number, CodArq1 with Arq1Nom up to CodArq4 with Arq4Nom. The
    // company's columns follow no number and get a row of their own.
    for (int n = 1; n <= 4; ++n)
        QTest::newRow(qPrintable(u"architect %1"_s.arg(n))) << u"CodArq%1"_s.arg(n) << u"Arq%1Nom"_s.arg(n);
    QTest::newRow("the company") << u"CodSoc"_s << u"SocNom"_s;
}

// Settings whose architect or company was deleted before the window opened: changing only the
// VAT stores it, and the settings keep naming the record as they did.
void TestReferencias::configuracionConFaltante()
{
    QFETCH(QString, codigo);
    QFETCH(QString, nombre);
    m_entorno->ejecutar("UPDATE Config SET Arq1Nom = 'Ana Sanz', Arq2Nom = 'Luis Gil', Arq1Col = '101', Arq2Col = "
                        "'102', SocNom = 'Estudio SL', Modulo = 485, IVA = 21, IRPF = 15");
    // Must follow the general update, which also writes Arq1Nom, Arq2Nom and SocNom. The other way
    // round, the name 'Ana Ruiz' would be lost in the cases for architects 1 and 2 and the
    // company.
    m_entorno->ejecutar(u"UPDATE Config SET %1 = 98, %2 = 'Ana Ruiz'"_s.arg(codigo, nombre));
    QPointer<QWidget> ventana;
    {
        ScopedDialogs dialogos;
        ventana = abrirConfiguracion(*m_entorno);
        QVERIFY(ventana);
        // Unlike the project window, the settings open without any warning about the missing
        // record.
        QCOMPARE(dialogos->shown().size(), 0);
    }
    teclear(ventana, u"txt_Iva"_s, u"18"_s);
    ScopedDialogs dialogos;
    dialogos->expectMessage(Button::Ok, u"La configuración se ha guardado correctamente"_s);
    pulsar(ventana, u"cmd_Guardar"_s);
    QVERIFY(dialogos->verifyAllConsumed());
    QCOMPARE(dialogos->shown().size(), 1);
    const platform::db::Row fila = m_entorno->consultar(u"SELECT * FROM Config"_s).first();
    QCOMPARE(fila.value(u"IVA"_s).toInt(), 18);
    // Both halves of the reference are checked, the code 98 and the name kept beside it, because a
    // save could preserve one and blank the other.
    QCOMPARE(fila.value(codigo).toInt(), 98);
    QCOMPARE(fila.text(nombre), u"Ana Ruiz"_s);
    // The save has to update the existing settings row; adding a second one would still let the
    // checks above pass on the first.
    QCOMPARE(m_entorno->consultar(u"SELECT * FROM Config"_s).size(), 1);
}

// Architect 1, gone before the window opened, kept by the user while another workstation took it
// out of the settings: the overwrite cannot bring it back, and the message says what is true.
void TestReferencias::configuracionFaltanteCambiadaPorOtro()
{
    m_entorno->ejecutar("UPDATE Config SET CodArq1 = 98, Arq1Nom = 'Ana Ruiz', Modulo = 485, IVA = 21, IRPF = 15");
    QPointer<QWidget> ventana;
    {
        ScopedDialogs dialogos;
        ventana = abrirConfiguracion(*m_entorno);
        QVERIFY(ventana);
    }
    teclear(ventana, u"txt_Iva"_s, u"18"_s);
    // Runs while the window is open, so the window still holds code 98 and the stored settings no
    // longer do.
    m_entorno->ejecutar("UPDATE Config SET CodArq1 = NULL, Arq1Nom = ''");
    // The reference is the state the other workstation left, with no architect 1 and the VAT at
    // 21. The 18 typed in the window must not be stored either.
    const QStringList antes = testsupport::Volcado::de(*m_entorno).lineas();
    ScopedDialogs dialogos;
    // Two dialogs in this order: the question about overwriting, answered Yes, and then the
    // refusal. Agreeing to overwrite does not excuse a reference that no longer exists.
    dialogos->expectMessage(Button::Yes);
    dialogos->expectMessage(
        Button::Ok,
        u"El arquitecto 1 guardado en la configuración ya no existe. Elija otro o deje la casilla vacía."_s);
    pulsar(ventana, u"cmd_Guardar"_s);
    QVERIFY(dialogos->verifyAllConsumed());
    QCOMPARE(dialogos->shown().size(), 2);
    QCOMPARE(testsupport::Volcado::de(*m_entorno).lineas(), antes);
    QVERIFY(ventana);
}

// Supplies main with the Qt application the windows need. The class has Q_OBJECT and is defined in
// a source file, so the moc output has to be included below it, where the class is already
// complete.
QTEST_MAIN(TestReferencias)
#include "tst_referencias.moc"
