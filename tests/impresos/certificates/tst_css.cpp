/*
 * Drives the window that fills in, saves and prints the safety coordinator notice, and checks each
 * step against the database, the open windows and the print preview. Most tests open the window
 * through m_entorno, put values into its boxes, print or close it, and then read three places: the
 * history table (the one whose name begins with datos), the table of sheets to print, and the
 * project's own EXPFV date. Message boxes are scripted through ScopedDialogs, so an answer has to
 * be queued before the action that raises the question. The row counts only hold if a test begins
 * with an empty history table and the projects as seeded.
 */
#include "impresos/certificates/datosCSS.h"
#include "impresos/certificates/frmDatosImpreso_CSS.h"
#include "impresos/common/filaImpresion.h"
#include "lists/frmBuscar.h"
#include "platform/ui/maskeddateedit.h"
#include "tests/impresos/certificates/ayudasCertificados.h"
#include "tests/support/pruebasImpreso.h"
#include "tests/support/suiteConPrograma.h"

namespace {

// Looked up with m_entorno->ventana() to prove that the very same window is still open after a
// failed save or a reprint.
const QString Ventana = u"frmDatosImpreso_CSS"_s;
// Key handed to both abrir() and abrirLista(), so the entry window and the list of saved notices
// are reached by the same word.
const QString Formulario = u"CSS"_s;
// Title expected on the preview. It spells out "Seguridad y Salud", while the window and list
// titles shorten it to "Seg. y Salud", so the texts can't share one constant.
const QString Caption = u"Comunicación de nombramiento de coordinador de Seguridad y Salud"_s;
// Compared with the message on screen, line break included; the two literals join into one string,
// so the space after "continuar" counts.
const QString SinArquitectos
    = u"El proyecto seleccionado no tiene arquitectos asignados.\nPor favor, antes de continuar "
      "edite el proyecto e incluya al menos un arquitecto"_s;

} // namespace

// Qt Test runs the private slots in the order they are declared, and calls a slot ending in _data
// first to supply rows to its namesake. The helpers sit under plain private so that they are not
// run as tests.
class TestCSS : public testsupport::SuiteConPrograma
{
    Q_OBJECT

public:
    TestCSS()
        : SuiteConPrograma(opcionesCertificados)
    { }

private slots:
    void bloqueFormulario_data();
    void bloqueFormulario();

    void nuevo_eligeProyectoImprimeHojasYReabreLaLista();
    void seleccionarProyecto_fechaDeVisado();
    void guardado_muestraElTituloGuardadoYReimprime();
    void fechaVisado_data();
    void fechaVisado();
    void validacion_data();
    void validacion();
    void ayudaFecha_alEntrarYSalir();
    void proyectoSinArquitectos_guardaEImprimeEnBlanco();
    void fallos_noGuardanNada_data();
    void fallos_noGuardanNada();
    void cierre_siFallidoSigueAbierta();
    void borrarDesdeLaLista_soloElHistorico();
    void impresoEnBlanco();

private:
    // Both openers give null when the window that comes up is of another type, so callers check
    // the pointer before they touch a box.
    frmDatosImpreso_CSS* nuevo();
    frmDatosImpreso_CSS* modificar(qint32 clave);
    qint32 guardado(const QString& codigo, const QString& fechaVisado);
    QString expfv(int proyecto) const;
};

frmDatosImpreso_CSS* TestCSS::nuevo()
{
    return qobject_cast<frmDatosImpreso_CSS*>(m_entorno->abrir(Formulario));
}

frmDatosImpreso_CSS* TestCSS::modificar(qint32 clave)
{
    return qobject_cast<frmDatosImpreso_CSS*>(m_entorno->abrir(Formulario, clave));
}

// Writes a history row straight into the table, so that a test can begin from a saved notice
// without going through the window. The code is put in unquoted as a number, and an empty date
// becomes NULL instead of an empty text. The title is unlike the project's real one, which shows
// later where the window takes its title from.
qint32 TestCSS::guardado(const QString& codigo, const QString& fechaVisado)
{
    m_entorno->ejecutar(u"INSERT INTO datosCOORDINADOR_SEGURIDAD_Y_SALUD (PRYCOD, PRYNOM, LUGARVIS, FECHAVIS, LUGAR, "
                        "FECHA) VALUES (%1, 'Título guardado', 'Toledo', %2, 'Cuenca', '3 de mayo')"_s.arg(
                            codigo, fechaVisado.isEmpty() ? u"NULL"_s : u"'%1'"_s.arg(fechaVisado)));
    // The highest Clave is taken as the row just added, which holds while keys grow and nothing
    // else inserts in between.
    return m_entorno->consultar(u"SELECT MAX(Clave) AS c FROM datosCOORDINADOR_SEGURIDAD_Y_SALUD"_s)
        .first()
        .value(u"c"_s)
        .toInt();
}

// Gives the project's visa date as stored, in year-month-day form, or "<Null>" when it has none.
// The project must exist, because first() is called on the result without a check.
QString TestCSS::expfv(int proyecto) const
{
    return textoDe(m_entorno->consultar(u"SELECT EXPFV FROM Proyectos_A WHERE PryCod = %1"_s.arg(proyecto))
                       .first()
                       .value(u"EXPFV"_s));
}

void TestCSS::bloqueFormulario_data()
{
    QTest::addColumn<QVariant>("coordinador");
    QTest::addColumn<QString>("lugarVisado");
    QTest::addColumn<QString>("fechaVisado");
    // "<unset>" means that the column was not added to the row at all, which is kept apart from
    // "<Null>", a column present with no value.
    QTest::addColumn<QString>("coordinadorSys");
    QTest::addColumn<QString>("lugarVis");
    QTest::addColumn<QString>("fechaVis");
    QTest::newRow("an architect coordinator, a visa date")
        << QVariant(1) << u" Toledo "_s << u"05/03/2024"_s << u"Ana Pérez Gil"_s << u"Toledo"_s << u"05/03/2024"_s;
    QTest::newRow("no coordinator, the untouched mask")
        << QVariant() << QString() << platform::ui::MaskedDateEdit::Blank << u"<unset>"_s << QString() << u"<Null>"_s;
    // Person 4 exists but is of another category, so no name is set. The place made of blanks ends
    // as an empty text, while the blank mask ends as Null: the two kinds of empty box are stored
    // differently.
    QTest::newRow("a technical architect is no architect")
        << QVariant(4) << u"   "_s << platform::ui::MaskedDateEdit::Blank << u"<unset>"_s << QString() << u"<Null>"_s;
    // Code 99 matches nobody. The lookup must then leave the name out without failing, and the
    // other columns are still filled.
    QTest::newRow("a coordinator gone from the file")
        << QVariant(99) << u"Toledo"_s << u"31/12/2025"_s << u"<unset>"_s << u"Toledo"_s << u"31/12/2025"_s;
}

// Calls the column builder directly, with no window, so that the trimming and the coordinator
// lookup are tested apart from the form.
void TestCSS::bloqueFormulario()
{
    QFETCH(QVariant, coordinador);
    QFETCH(QString, lugarVisado);
    QFETCH(QString, fechaVisado);
    QFETCH(QString, coordinadorSys);
    QFETCH(QString, lugarVis);
    QFETCH(QString, fechaVis);
    // A second connection to the same database file, because the function under test takes its
    // connection as an argument.
    platform::db::Connection conexion;
    conexion.open(platform::db::connectionStringFor(m_entorno->baseDatos.file()));
    // One column is enough: the coordinator's code is all this test supplies from the project.
    Row proyecto;
    proyecto.append(u"Codigo_SeguridadSalud"_s, coordinador);
    // The footer place and date carry stray blanks on purpose; the checks below expect "Toledo"
    // and "hoy" without them.
    const ImpresoCSS impreso {
        1, u"Vivienda"_s, lugarVisado, datosImpreso::fechaDeCaja(fechaVisado), u" Toledo "_s, u"hoy "_s, {}};
    FilaImpresion fila;
    datosCSS::bloqueFormulario(conexion, proyecto, impreso, fila);
    // Asks whether the column is there before reading it, so that a missing column shows up as
    // "<unset>".
    QCOMPARE(fila.contiene(u"COORDINADOR_SYS"_s) ? textoDe(fila.valor(u"COORDINADOR_SYS"_s)) : u"<unset>"_s,
             coordinadorSys);
    QCOMPARE(textoDe(fila.valor(u"LUGARVIS"_s)), lugarVis);
    QCOMPARE(textoDe(fila.valor(u"FECHAVIS"_s)), fechaVis);
    QCOMPARE(textoDe(fila.valor(u"LUGAR"_s)), u"Toledo"_s);
    QCOMPARE(textoDe(fila.valor(u"FECHA"_s)), u"hoy"_s);
}

// Follows a new notice from the choice of project to the preview and the reopened list. Project 2
// is used because its architects need more than one sheet and it starts with no visa date.
void TestCSS::nuevo_eligeProyectoImprimeHojasYReabreLaLista()
{
    ScopedDialogs dialogos;
    // Printing a new notice closes its window. QPointer turns null when the window is destroyed,
    // which is how the test notices it further down.
    QPointer<frmDatosImpreso_CSS> ventana = nuevo();
    QVERIFY(ventana);
    QCOMPARE(ventana->windowTitle(), u"Nuevo impreso 'Comunicación nombramiento de coordinador de Seg. y Salud'"_s);
    QCOMPARE(ventana->msk_FechaVisado->maskedText(), platform::ui::MaskedDateEdit::Blank);
    // The magnifier opens the selection list, and elegir() then picks the row by its key, "K"
    // followed by the project code.
    QTest::mouseClick(ventana->bandaProyecto()->img_Buscar, Qt::LeftButton);
    QVERIFY(m_entorno->elegir(u"K2"_s));
    // With no project chosen value_or gives 0, which fails the comparison instead of reading an
    // empty optional.
    QCOMPARE(ventana->bandaProyecto()->codigo().value_or(0), 2);
    QCOMPARE(ventana->bandaProyecto()->txt_Proyecto->text(), u"Nave industrial"_s);
    guardarCaptura(&m_entorno->menu(), u"frmDatosImpreso_CSS"_s);
    QTest::keyClicks(ventana->txt_LugarVisado, u"Cuenca"_s);
    // The cursor has to be at the start before typing: the eight digits fill the mask from the day
    // on, and 07022025 becomes 07/02/2025 with the slashes supplied by the mask.
    ventana->msk_FechaVisado->setFocus();
    ventana->msk_FechaVisado->setCursorPosition(0);
    QTest::keyClicks(ventana->msk_FechaVisado, u"07022025"_s);
    ventana->pieImpreso()->txt_Fecha->setText(u"9 de febrero de 2025"_s);
    ventana->pieImpreso()->tlb_BotoneraImprimir->actions().first()->trigger();
    QVERIFY(dialogos->verifyAllConsumed());

    // The place "Villanueva de la Sierra" was never typed here: the footer comes with it already
    // filled in. The visa date is kept in history as day/month/year text.
    const Rows historico = m_entorno->consultar(u"SELECT * FROM datosCOORDINADOR_SEGURIDAD_Y_SALUD"_s);
    QCOMPARE(historico.size(), 1);
    QCOMPARE(historico.first().value(u"PRYCOD"_s).toInt(), 2);
    QCOMPARE(historico.first().text(u"PRYNOM"_s), u"Nave industrial"_s);
    QCOMPARE(historico.first().text(u"LUGARVIS"_s), u"Cuenca"_s);
    QCOMPARE(historico.first().text(u"FECHAVIS"_s), u"07/02/2025"_s);
    QCOMPARE(historico.first().text(u"LUGAR"_s), u"Villanueva de la Sierra"_s);
    // The same day reaches the project in year-month-day form, because the project had no visa
    // date of its own.
    QCOMPARE(expfv(2), u"2025-02-07"_s);

    // Five architects, the own company apart: two sheets, written in the order they were saved.
    const Rows numeros
        = m_entorno->consultar(u"SELECT NumImpreso FROM Arquitectos_Proyecto WHERE PryCod = 2 ORDER BY Id"_s);
    QStringList hojas;
    for (const Row& fila : numeros)
        hojas.append(textoDe(fila.value(u"NumImpreso"_s)));
    // A sheet has room for three architects, so five give 1, 1, 1, 2, 2. The first link row is the
    // own company, which gets no number and stays Null.
    QCOMPARE(hojas, (QStringList {u"<Null>"_s, u"1"_s, u"1"_s, u"1"_s, u"2"_s, u"2"_s}));
    const Rows impresion = m_entorno->consultar(u"SELECT * FROM COORDINADOR_SEGURIDAD_Y_SALUD"_s);
    QCOMPARE(impresion.size(), 2);
    QCOMPARE(impresion.at(0).text(u"ARQ1NOM"_s), u"Pedro Sanz"_s);
    QCOMPARE(impresion.at(0).text(u"ARQ3NOM"_s), u"Juan Mora"_s);
    QCOMPARE(impresion.at(1).text(u"ARQ1NOM"_s), u"Eva Ramos"_s);
    QCOMPARE(impresion.at(1).text(u"ARQ2NOM"_s), u"Ana Pérez Gil"_s);
    // The second sheet holds only the two architects left over, so its third place must be Null
    // and not repeat a name from the first sheet.
    QCOMPARE(textoDe(impresion.at(1).value(u"ARQ3NOM"_s)), u"<Null>"_s);
    // Everything that isn't an architect's place must be the same on both sheets.
    for (const Row& hoja : impresion) {
        QCOMPARE(hoja.text(u"PRYNOM"_s), u"Nave industrial"_s);
        QCOMPARE(hoja.text(u"REPNOM"_s), u"Carmen Ortiz"_s);
        QCOMPARE(hoja.text(u"CLINOM"_s), u"Inversiones Centro SL"_s);
        QCOMPARE(hoja.text(u"HAYSOC"_s), u"X"_s);
        // The project's coordinator is a technical architect: no architect's name to print.
        QCOMPARE(textoDe(hoja.value(u"COORDINADOR_SYS"_s)), u"<Null>"_s);
        QCOMPARE(hoja.text(u"LUGARVIS"_s), u"Cuenca"_s);
        QCOMPARE(hoja.text(u"FECHAVIS"_s), u"07/02/2025"_s);
        QCOMPARE(hoja.text(u"FECHA"_s), u"9 de febrero de 2025"_s);
    }

    frmVisorCrystal* vista = frmVisorCrystal::abierto(m_entorno->sesion);
    QVERIFY(vista);
    QCOMPARE(vista->windowTitle(), Caption);
    compararConReferencia(u"css_dos_hojas.txt"_s, vista->pageModel());
    // The window goes away after the print call has returned, so the check keeps the event loop
    // running until the pointer turns null.
    QTRY_VERIFY(ventana.isNull());
    frmBuscar* lista = m_entorno->lista();
    QVERIFY(lista);
    QCOMPARE(lista->windowTitle(),
             u"Impresos encontrados de la categoría 'Comunicación de nombramiento de coordinador de Seg. y Salud'"_s);
    QCOMPARE(lista->modelo().numeroFilas(), 1);
}

// Shows how the visa date box follows the project: a chosen project overwrites it, with a date or
// with blanks, while clearing the project leaves it alone.
void TestCSS::seleccionarProyecto_fechaDeVisado()
{
    ScopedDialogs dialogos;
    QPointer<frmDatosImpreso_CSS> ventana = nuevo();
    QVERIFY(ventana);
    QTest::mouseClick(ventana->bandaProyecto()->img_Buscar, Qt::LeftButton);
    // Looks at the selection list before choosing from it. Origen records which window asked, and
    // so tells this use of the project list from others.
    frmBuscarSeleccionar* seleccion = m_entorno->seleccion();
    QVERIFY(seleccion);
    QCOMPARE(seleccion->TipoLista, TipoLista::Proyectos);
    QCOMPARE(seleccion->windowTitle(), u"Buscar proyecto"_s);
    QCOMPARE(seleccion->Origen, std::optional(OrigenSeleccion::ImpresoCSSProyecto));
    QVERIFY(m_entorno->elegir(u"K1"_s));
    // Project 1 has 2024-03-05 stored, and the box shows it as 05/03/2024.
    QCOMPARE(ventana->msk_FechaVisado->maskedText(), u"05/03/2024"_s);
    // A project without one empties the box, even of a date typed.
    ventana->txt_LugarVisado->setText(u"Toledo"_s);
    QTest::mouseClick(ventana->bandaProyecto()->img_Buscar, Qt::LeftButton);
    QVERIFY(m_entorno->elegir(u"K3"_s));
    QCOMPARE(ventana->bandaProyecto()->txt_Proyecto->text(), u"Reforma de local"_s);
    QCOMPARE(ventana->msk_FechaVisado->maskedText(), platform::ui::MaskedDateEdit::Blank);
    // Clearing the project keeps the rest.
    ventana->msk_FechaVisado->setText(u"01/02/2020"_s);
    QTest::mouseClick(ventana->bandaProyecto()->img_Borrar, Qt::LeftButton);
    QVERIFY(!ventana->bandaProyecto()->codigo());
    QCOMPARE(ventana->bandaProyecto()->txt_Proyecto->text(), QString());
    QCOMPARE(ventana->txt_LugarVisado->text(), u"Toledo"_s);
    QCOMPARE(ventana->msk_FechaVisado->maskedText(), u"01/02/2020"_s);
    // The typed changes are unsaved, so closing asks; No discards them and still lets the window
    // close.
    dialogos->expectMessage(Button::No, Pregunta);
    QVERIFY(procedimiento::cerrarVentana(ventana));
}

// Reopens a saved notice and prints it. The title shown must be the one saved with the notice, not
// the project's present one.
void TestCSS::guardado_muestraElTituloGuardadoYReimprime()
{
    const qint32 clave = guardado(u"1"_s, u"05/03/2024"_s);
    ScopedDialogs dialogos;
    QPointer<frmDatosImpreso_CSS> ventana = modificar(clave);
    QVERIFY(ventana);
    QCOMPARE(ventana->windowTitle(),
             u"Modificar impreso 'Comunicación de nombramiento de coordinador de Seg. y Salud'"_s);
    QCOMPARE(ventana->bandaProyecto()->txt_Proyecto->text(), u"Título guardado"_s);
    QCOMPARE(ventana->msk_FechaVisado->maskedText(), u"05/03/2024"_s);
    // Printing twice proves that a saved notice is updated in place: the history keeps its single
    // row, and the sheet table is replaced instead of growing to two rows. Unlike a new notice,
    // this window stays open.
    for (int vez = 0; vez < 2; ++vez) {
        ventana->tlb_BotoneraImprimir_ButtonClick();
        QVERIFY(dialogos->verifyAllConsumed());
        QCOMPARE(m_entorno->ventana(Ventana), ventana.data());
        QCOMPARE(m_entorno->contar(u"datosCOORDINADOR_SEGURIDAD_Y_SALUD"_s), 1);
        const Rows impresion = m_entorno->consultar(u"SELECT * FROM COORDINADOR_SEGURIDAD_Y_SALUD"_s);
        QCOMPARE(impresion.size(), 1);
        // Project 1 has an architect as coordinator, so here the name is printed, unlike on the
        // sheets of project 2.
        QCOMPARE(impresion.first().text(u"COORDINADOR_SYS"_s), u"Ana Pérez Gil"_s);
        QCOMPARE(impresion.first().text(u"REPNOM"_s), u"Promociones del Sur SA"_s);
        QCOMPARE(impresion.first().text(u"REPRESNO"_s), u"X"_s);
    }
    compararConReferencia(u"css_una_hoja.txt"_s, frmVisorCrystal::abierto(m_entorno->sesion)->pageModel());
    QVERIFY(procedimiento::cerrarVentana(ventana));
    // Nothing is left unsaved after printing, so the window closes without a question.
    QCOMPARE(dialogos->shown().size(), 0);
}

// Pairs the project's date with the contents of the box. The rule under test is that history
// stores what the box holds, while the project's date is filled only if it was empty and is never
// replaced or cleared.
void TestCSS::fechaVisado_data()
{
    QTest::addColumn<QString>("fechaProyecto");
    QTest::addColumn<QString>("caja");
    QTest::addColumn<QString>("via");
    QTest::addColumn<QString>("expfv");
    QTest::addColumn<QString>("fechavis");
    const QString blanco = platform::ui::MaskedDateEdit::Blank;
    // Printing and closing with Yes both save, so each case runs through the two paths and expects
    // the same result.
    for (const QString& via : {u"print"_s, u"closing Sí"_s}) {
        QTest::addRow("no project date, a date typed, %s", qPrintable(via))
            << QString() << u"15/06/2025"_s << via << u"2025-06-15"_s << u"15/06/2025"_s;
        QTest::addRow("no project date, the box empty, %s", qPrintable(via))
            << QString() << blanco << via << u"<Null>"_s << u"<Null>"_s;
        // A typed 15/06/2025 goes into the history row, but the project keeps 2020-01-02.
        QTest::addRow("a project date kept, a date typed, %s", qPrintable(via))
            << u"2020-01-02"_s << u"15/06/2025"_s << via << u"2020-01-02"_s << u"15/06/2025"_s;
        QTest::addRow("a project date never cleared, %s", qPrintable(via))
            << u"2020-01-02"_s << blanco << via << u"2020-01-02"_s << u"<Null>"_s;
    }
    // The row is deleted while its window is open. The save must then stop before the project's
    // date is written, so both results show that nothing was stored.
    QTest::newRow("the stored notice gone: nothing written")
        << QString() << u"15/06/2025"_s << u"gone"_s << u"<Null>"_s << u"<gone>"_s;
}

void TestCSS::fechaVisado()
{
    QFETCH(QString, fechaProyecto);
    QFETCH(QString, caja);
    QFETCH(QString, via);
    QFETCH(QString, expfv);
    QFETCH(QString, fechavis);
    // Sets the starting date of project 1 for this case, since the seeded one has a date already.
    m_entorno->ejecutar(u"UPDATE Proyectos_A SET EXPFV = %1 WHERE PryCod = 1"_s.arg(
        fechaProyecto.isEmpty() ? u"NULL"_s : u"'%1'"_s.arg(fechaProyecto)));
    // The notice is saved without a date, so the value put in the box below is the only one in
    // play.
    const qint32 clave = guardado(u"1"_s, QString());
    ScopedDialogs dialogos;
    QPointer<frmDatosImpreso_CSS> ventana = modificar(clave);
    QVERIFY(ventana);
    if (caja == platform::ui::MaskedDateEdit::Blank)
        ventana->msk_FechaVisado->clear();
    else
        ventana->msk_FechaVisado->setText(caja);
    if (via == u"closing Sí"_s) {
        // Changing the place makes sure that the window has something unsaved and asks on closing,
        // even in the cases where the date box stays blank.
        ventana->txt_LugarVisado->setText(u"Otro lugar"_s);
        dialogos->expectMessage(Button::Yes, Pregunta);
        QVERIFY(procedimiento::cerrarVentana(ventana));
    } else {
        if (via == u"gone"_s) {
            // Deleted only now, after the window has loaded the row; any earlier and there would
            // be no notice to open.
            m_entorno->ejecutar(u"DELETE FROM datosCOORDINADOR_SEGURIDAD_Y_SALUD"_s);
            dialogos->expectMessage(Button::Ok, NoHallado);
        }
        ventana->tlb_BotoneraImprimir_ButtonClick();
    }
    QVERIFY(dialogos->verifyAllConsumed());
    // The fetched variable expfv hides the method of the same name, so the call has to go through
    // this->.
    QCOMPARE(this->expfv(1), expfv);
    const Rows historico = m_entorno->consultar(u"SELECT FECHAVIS FROM datosCOORDINADOR_SEGURIDAD_Y_SALUD"_s);
    QCOMPARE(historico.isEmpty() ? u"<gone>"_s : textoDe(historico.first().value(u"FECHAVIS"_s)), fechavis);
}

// Each row spoils one field and leaves the fields checked before it valid, so the message expected
// is the first one raised. The last column names the box that must receive the focus.
void TestCSS::validacion_data()
{
    QTest::addColumn<QString>("codigo");
    QTest::addColumn<QString>("fechaVisado");
    QTest::addColumn<QString>("lugar");
    QTest::addColumn<QString>("fecha");
    QTest::addColumn<QString>("mensaje");
    QTest::addColumn<QString>("foco");
    QTest::newRow("no project") << QString() << QString() << u"Toledo"_s << u"hoy"_s
                                << u"Por favor, seleccione un proyecto"_s << u"txt_Proyecto"_s;
    QTest::newRow("a visa date without its month")
        << u"1"_s << u"15/  /2025"_s << u"Toledo"_s << u"hoy"_s << u"El mes no es válido"_s << u"msk_FechaVisado"_s;
    // February 2025 has 28 days, which is where the upper limit in the message comes from.
    QTest::newRow("an impossible visa date")
        << u"1"_s << u"30/02/2025"_s << u"Toledo"_s << u"hoy"_s
        << u"El día del mes no es válido. Inserte un día entre 1 y 28"_s << u"msk_FechaVisado"_s;
    // Two blanks count as an empty place, so the value has to be trimmed before it is checked.
    QTest::newRow("a blank footer place")
        << u"1"_s << QString() << u"  "_s << u"hoy"_s
        << u"Por favor, escriba el lugar (necesario para el pie del impreso)"_s << u"txt_Lugar"_s;
    QTest::newRow("no footer date") << u"1"_s << QString() << u"Toledo"_s << QString()
                                    << u"Por favor, escriba la fecha (necesaria para el pie del impreso)"_s
                                    << u"txt_Fecha"_s;
}

void TestCSS::validacion()
{
    QFETCH(QString, codigo);
    QFETCH(QString, fechaVisado);
    QFETCH(QString, lugar);
    QFETCH(QString, fecha);
    QFETCH(QString, mensaje);
    QFETCH(QString, foco);
    ScopedDialogs dialogos;
    QPointer<frmDatosImpreso_CSS> ventana = nuevo();
    QVERIFY(ventana);
    testsupport::elegirCodigoProyecto(*ventana, codigo);
    ventana->msk_FechaVisado->setText(fechaVisado);
    ventana->pieImpreso()->txt_Lugar->setText(lugar);
    ventana->pieImpreso()->txt_Fecha->setText(fecha);
    // Just one message may appear, as the count below confirms: checking stops at the first fault.
    dialogos->expectMessage(Button::Ok, mensaje);
    ventana->tlb_BotoneraImprimir_ButtonClick();
    QVERIFY(dialogos->verifyAllConsumed());
    QCOMPARE(dialogos->shown().size(), 1);
    // Asks the top-level window which child holds its focus. This works even if the window isn't
    // the active one on the desktop, and gives an empty name if no box has it.
    QCOMPARE(ventana->window()->focusWidget() ? ventana->window()->focusWidget()->objectName() : QString(), foco);
    QCOMPARE(m_entorno->contar(u"datosCOORDINADOR_SEGURIDAD_Y_SALUD"_s), 0);
    // The seeded date of project 1 must come through a refused notice unchanged.
    QCOMPARE(expfv(1), u"2024-03-05"_s);
    dialogos->expectMessage(Button::No, Pregunta);
    QVERIFY(procedimiento::cerrarVentana(ventana));
}

// The help shape is shown only while the date box has the focus, and entering the box puts the
// cursor at the first position.
void TestCSS::ayudaFecha_alEntrarYSalir()
{
    ScopedDialogs dialogos;
    QPointer<frmDatosImpreso_CSS> ventana = nuevo();
    QVERIFY(ventana);
    // Waits until the window is really on screen: isVisible() is false for a child as long as its
    // parents are not shown.
    QVERIFY(QTest::qWaitForWindowExposed(ventana));
    QWidget* ayuda = ventana->findChild<QWidget*>(u"shp_Ayuda"_s);
    QVERIFY(ayuda);
    QVERIFY(ayuda->isHidden());
    ventana->msk_FechaVisado->setText(u"01/02/2020"_s);
    // The focus is put elsewhere first, so that moving to the date box is a real change of focus
    // and sets off the entry handling.
    ventana->txt_LugarVisado->setFocus();
    ventana->msk_FechaVisado->setFocus();
    QTRY_VERIFY(ayuda->isVisible());
    QCOMPARE(ventana->msk_FechaVisado->cursorPosition(), 0);
    ventana->pieImpreso()->txt_Lugar->setFocus();
    QTRY_VERIFY(ayuda->isHidden());
    dialogos->expectMessage(Button::No, Pregunta);
    QVERIFY(procedimiento::cerrarVentana(ventana));
}

// Project 4 has no architects. The notice is still saved in history, but no sheet is written, so
// the preview opens on an empty table after the warning, and the window closes as after a normal
// print.
void TestCSS::proyectoSinArquitectos_guardaEImprimeEnBlanco()
{
    ScopedDialogs dialogos;
    QPointer<frmDatosImpreso_CSS> ventana = nuevo();
    QVERIFY(ventana);
    testsupport::elegirCodigoProyecto(*ventana, u"4"_s);
    ventana->bandaProyecto()->txt_Proyecto->setText(u"Ampliación"_s);
    dialogos->expectMessage(Button::Ok, SinArquitectos);
    ventana->tlb_BotoneraImprimir_ButtonClick();
    QVERIFY(dialogos->verifyAllConsumed());
    QCOMPARE(m_entorno->contar(u"datosCOORDINADOR_SEGURIDAD_Y_SALUD"_s), 1);
    QCOMPARE(m_entorno->contar(u"COORDINADOR_SEGURIDAD_Y_SALUD"_s), 0);
    QVERIFY(frmVisorCrystal::abierto(m_entorno->sesion));
    QTRY_VERIFY(ventana.isNull());
}

// Each row is the firing clause of a trigger that rejects one write, going through the save in
// order: history row, project date, sheet number, sheet. The second column is the procedure that
// the error message must name.
void TestCSS::fallos_noGuardanNada_data()
{
    QTest::addColumn<QString>("disparador");
    QTest::addColumn<QString>("procedimiento");
    QTest::newRow("history row refused") << u"BEFORE INSERT ON datosCOORDINADOR_SEGURIDAD_Y_SALUD"_s
                                         << u"guardarDatosHistorico"_s;
    QTest::newRow("visa date refused") << u"BEFORE UPDATE OF EXPFV ON Proyectos_A"_s << u"guardarDatosHistorico"_s;
    QTest::newRow("sheet number refused")
        << u"BEFORE UPDATE OF NumImpreso ON Arquitectos_Proyecto"_s << u"guardarDatosTemporal"_s;
    // The old sheets are cleared before new ones are written, so the count is 0 for the first
    // sheet, which passes, and 1 for the second, which is refused. This needs a project with two
    // sheets, hence project 2 below.
    QTest::newRow("second sheet refused")
        << u"BEFORE INSERT ON COORDINADOR_SEGURIDAD_Y_SALUD WHEN (SELECT COUNT(*) FROM "
           "COORDINADOR_SEGURIDAD_Y_SALUD) >= 1"_s
        << u"guardarDatosTemporal"_s;
}

// A failure at any of these points must undo the whole save, including a history row and a date
// written before the sheets were reached.
void TestCSS::fallos_noGuardanNada()
{
    QFETCH(QString, disparador);
    QFETCH(QString, procedimiento);
    // The row 'anterior' stands for the sheets of an earlier print. Finding it again afterwards
    // proves that clearing the table was rolled back too.
    m_entorno->ejecutar(
        u"INSERT INTO COORDINADOR_SEGURIDAD_Y_SALUD (PRYNOM) VALUES ('anterior');"
        "CREATE TRIGGER rechazo %1 BEGIN SELECT RAISE(ABORT, 'fila rechazada'); END;"_s.arg(disparador));
    ScopedDialogs dialogos;
    QPointer<frmDatosImpreso_CSS> ventana = nuevo();
    QVERIFY(ventana);
    testsupport::elegirCodigoProyecto(*ventana, u"2"_s);
    ventana->bandaProyecto()->txt_Proyecto->setText(u"Nave industrial"_s);
    ventana->msk_FechaVisado->setText(u"15/06/2025"_s);
    // The two messages are queued in the order they must appear: first the procedure that failed,
    // then the general failure text.
    dialogos->expectMessage(Button::Ok, u"Procedimiento: "_s + procedimiento);
    dialogos->expectMessage(Button::Ok, MensajeFallo);
    ventana->tlb_BotoneraImprimir_ButtonClick();
    QVERIFY(dialogos->verifyAllConsumed());
    QCOMPARE(m_entorno->contar(u"datosCOORDINADOR_SEGURIDAD_Y_SALUD"_s), 0);
    QCOMPARE(expfv(2), u"<Null>"_s);
    QCOMPARE(m_entorno->contar(u"Arquitectos_Proyecto WHERE NumImpreso IS NOT NULL"_s), 0);
    const Rows impresion = m_entorno->consultar(u"SELECT PRYNOM FROM COORDINADOR_SEGURIDAD_Y_SALUD"_s);
    QCOMPARE(impresion.size(), 1);
    QCOMPARE(impresion.first().text(u"PRYNOM"_s), u"anterior"_s);
    QVERIFY(!frmVisorCrystal::abierto(m_entorno->sesion));
    QCOMPARE(m_entorno->ventana(Ventana), ventana.data());
    QCOMPARE(ventana->msk_FechaVisado->maskedText(), u"15/06/2025"_s);
    // The window must stay in the mode for new notices. Had it switched, another try would look
    // for a history row that was rolled back.
    QCOMPARE(ventana->tag(), ModoVentana::Alta);
    dialogos->expectMessage(Button::No, Pregunta);
    QVERIFY(procedimiento::cerrarVentana(ventana));
}

// When the user chooses to save on closing and the save fails, the close has to be cancelled, or
// the typed data would be lost.
void TestCSS::cierre_siFallidoSigueAbierta()
{
    m_entorno->ejecutar(u"CREATE TRIGGER rechazo BEFORE UPDATE OF EXPFV ON Proyectos_A "
                        "BEGIN SELECT RAISE(ABORT, 'fila rechazada'); END;"_s);
    ScopedDialogs dialogos;
    QPointer<frmDatosImpreso_CSS> ventana = nuevo();
    QVERIFY(ventana);
    testsupport::elegirCodigoProyecto(*ventana, u"2"_s);
    ventana->bandaProyecto()->txt_Proyecto->setText(u"Nave industrial"_s);
    ventana->msk_FechaVisado->setText(u"15/06/2025"_s);
    dialogos->expectMessage(Button::Yes, Pregunta);
    dialogos->expectMessage(Button::Ok, u"Procedimiento: guardarDatosHistorico"_s);
    dialogos->expectMessage(Button::Ok, MensajeFallo);
    // The false result means that the window refused to close; the second attempt, answered with
    // No, gets through.
    QVERIFY(!procedimiento::cerrarVentana(ventana));
    QVERIFY(dialogos->verifyAllConsumed());
    QCOMPARE(m_entorno->contar(u"datosCOORDINADOR_SEGURIDAD_Y_SALUD"_s), 0);
    QCOMPARE(expfv(2), u"<Null>"_s);
    QCOMPARE(m_entorno->ventana(Ventana), ventana.data());
    dialogos->expectMessage(Button::No, Pregunta);
    QVERIFY(procedimiento::cerrarVentana(ventana));
}

// Deleting a notice removes its history row alone. The project's date and the sheet numbers of its
// architects remain.
void TestCSS::borrarDesdeLaLista_soloElHistorico()
{
    const qint32 clave = guardado(u"2"_s, u"15/06/2025"_s);
    // Sets by hand what an earlier save would have left in the project. The own company is left
    // out, so five links carry the number, as the last check counts.
    m_entorno->ejecutar(u"UPDATE Proyectos_A SET EXPFV = '2025-06-15' WHERE PryCod = 2;"
                        "UPDATE Arquitectos_Proyecto SET NumImpreso = 1 WHERE PryCod = 2 AND EsPropiaSociedad = 0;"_s);
    ScopedDialogs dialogos;
    frmBuscar* lista = m_entorno->abrirLista(Formulario);
    QVERIFY(lista);
    QVERIFY(testsupport::EntornoPrograma::seleccionarFila(*lista, u"K"_s + QString::number(clave)));
    dialogos->expectMessage(Button::Yes, u"¿Está seguro de eliminar el impreso seleccionado?"_s);
    dialogos->expectMessage(Button::Ok, u"Operación de borrado realizada correctamente"_s);
    lista->cmd_Eliminar->click();
    QVERIFY(dialogos->verifyAllConsumed());
    QCOMPARE(m_entorno->contar(u"datosCOORDINADOR_SEGURIDAD_Y_SALUD"_s), 0);
    QCOMPARE(expfv(2), u"2025-06-15"_s);
    QCOMPARE(m_entorno->contar(u"Arquitectos_Proyecto WHERE NumImpreso = 1"_s), 5);
}

// Printing a blank form from the list must first empty the sheet table; otherwise the row
// 'anterior' would be printed in it.
void TestCSS::impresoEnBlanco()
{
    m_entorno->ejecutar(u"INSERT INTO COORDINADOR_SEGURIDAD_Y_SALUD (PRYNOM) VALUES ('anterior')"_s);
    ScopedDialogs dialogos;
    frmBuscar* lista = m_entorno->abrirLista(Formulario);
    QVERIFY(lista);
    // The blank form is the fourth button, counted from 0, so reordering that toolbar breaks this
    // test.
    lista->tlb_BotoneraExportar->actions().at(3)->trigger();
    QCOMPARE(m_entorno->contar(u"COORDINADOR_SEGURIDAD_Y_SALUD"_s), 0);
    frmVisorCrystal* vista = frmVisorCrystal::abierto(m_entorno->sesion);
    QVERIFY(vista);
    compararConReferencia(u"css_blanco.txt"_s, vista->pageModel());
    QCOMPARE(dialogos->shown().size(), 0);
}

// The class with Q_OBJECT is declared in a .cpp, so the .moc file generated from it has to be
// included here, after the class.
QTEST_MAIN(TestCSS)
#include "tst_css.moc"
