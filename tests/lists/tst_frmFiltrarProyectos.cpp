/*
 * Tests the window that narrows the project listing by a date before it is viewed or exported to
 * Excel or PDF. A case starts with a project pick list open and output routines that note their
 * arguments, opens the filter over that list, fills it in and presses its View button. What the
 * filter hands on is read back from m_llamadas and m_recibido, and its effect on the list from the
 * status bar text. Those routines keep the status text of the moment they run, which is how the
 * progress messages are checked although the count has replaced them by the end.
 */
#include "base/ficheroIni.h"
#include "informes/consultasListados.h"
#include "informes/plantillasExcel.h"
#include "lists/barraEstadoLista.h"
#include "lists/frmBuscar.h"
#include "lists/frmBuscarSeleccionar.h"
#include "lists/frmFiltrarProyectos.h"
#include "lists/salidasListados.h"
#include "platform/db/connection.h"
#include "platform/ui/maskeddateedit.h"
#include "platform/ui/twips.h"
#include "shell/frmMenu.h"
#include "tests/lists/ayudasListas.h"
#include "tests/support/gui.h"
#include "tests/support/listasRegistradas.h"
#include "tests/support/scripteddialogs.h"
#include "tests/support/suiteConPrograma.h"

#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTest>

#include <memory>

using consultasListados::Comparacion;
using consultasListados::FechaProyecto;
using consultasListados::FiltroProyectos;
using platform::ui::Button;
using testsupport::ScopedDialogs;

Q_DECLARE_METATYPE(FiltroProyectos)

// The project-listing filter: its choices, its checks, the condition it hands on and its three
// outputs, reported in the status bar of the list window that opened it.
class TestFiltrarProyectos : public testsupport::SuiteConPrograma
{
    Q_OBJECT

public:
    TestFiltrarProyectos()
        : SuiteConPrograma(opcionesListas)
    { }

private slots:
    void carga();
    void fechasCabenConOtrasFuentes_data();
    void fechasCabenConOtrasFuentes();
    void opcionesYOperadores();
    void comprobaciones_data();
    void comprobaciones();
    void condicion_data();
    void condicion();
    void vistaPreliminar();
    void hojaDeCalculo_data();
    void hojaDeCalculo();
    void hojaDeCalculoSinCarpeta();
    void pdfSinCarpeta();
    void pdf();
    void cancelar();
    void escribeEnLaListaQueLoAbre_data();
    void escribeEnLaListaQueLoAbre();

private:
    // Opens the filter over the status bar of m_lista whatever the origin given, and keeps it in
    // m_filtro, which elegir() and the checks then use.
    frmFiltrarProyectos* abrir(AccionFiltro accion, OrigenFiltro origen = OrigenFiltro::BuscarSeleccionar);
    // Fills in the dates side of the filter; abrir() or the test itself must have set m_filtro
    // before. An index of -1 leaves that combo without a choice.
    void elegir(int fecha, int operador, const QString& fecha1, const QString& fecha2 = {});
    // The filter counts as open while the window manager finds it under its name, so the answer
    // does not depend on m_filtro, which keeps its value after the window closes.
    bool filtroAbierto() const
    {
        return m_entorno->menu().gestorVentanas().buscar(QStringLiteral("frmFiltrarProyectos"));
    }
    // Expected sizes are written in twips and converted here to pixels, the unit in which the
    // widgets report them.
    static int twips(int valor) { return platform::ui::twipsX(valor); }
    void prepararCaso() override;
    void terminarCaso() override;

    // Neither window pointer owns its window; terminarCaso() merely clears them so that no case
    // starts with a window of the one before.
    frmBuscarSeleccionar* m_lista = nullptr;
    frmFiltrarProyectos* m_filtro = nullptr;
    QStringList m_llamadas;
    // The filter given to the last routine called. It says nothing new when no routine ran, so the
    // tests look at m_llamadas first.
    FiltroProyectos m_recibido;
};

// Opens the project list and installs the three output routines. They produce no document, so a
// file found afterwards was not made by them.
void TestFiltrarProyectos::prepararCaso()
{
    m_lista = frmBuscarSeleccionar::abrir(&m_entorno->menu(),
                                          {TipoLista::Proyectos, QStringLiteral("Buscar proyecto"), {}, 0, {}});
    QVERIFY(m_lista);
    // One test object serves all the cases, so calls noted by an earlier one would otherwise be
    // counted again.
    m_llamadas.clear();
    using salidasListados::TipoListado;
    // Taken by reference: the assignments below have to change the routines of the session itself,
    // not a copy.
    auto& rutinas = salidasListados::rutinas(m_entorno->sesion.partes());
    // Each routine notes what it was given and the list's status text at that moment.
    rutinas.verListado
        = [this](Sesion&, TipoListado tipo, const salidasListados::FiltroListado& filtro, const QString& titulo) {
              m_recibido = filtro.proyectos;
              // The number goes in first and the two texts together in a single pass, so a percent
              // sign inside the title could not be mistaken for a placeholder. A call reads, for
              // example, "ver 5 Listado de proyectos [Generando vista preliminar...]".
              m_llamadas << QStringLiteral("ver %1 %2 [%3]").arg(int(tipo)).arg(titulo, m_lista->sta_1->texto());
              return true;
          };
    // Unlike the other two, this routine receives the project filter directly and the list type
    // instead of the listing type, so the type is noted by its key, such as PROYECTOS_A.
    rutinas.escribirExcel = [this](Sesion&, const QString& ruta, TipoLista tipo, const FiltroProyectos& filtro,
                                   QWidget*) {
        m_recibido = filtro;
        m_llamadas << QStringLiteral("excel %1 %2 [%3]").arg(ruta, tipoLista::clave(tipo), m_lista->sta_1->texto());
    };
    rutinas.exportarPdf = [this](Sesion&, TipoListado tipo, const salidasListados::FiltroListado& filtro,
                                 const QString& titulo, const QString& ruta) {
        m_recibido = filtro.proyectos;
        m_llamadas << QStringLiteral("pdf %1 %2 %3 [%4]").arg(int(tipo)).arg(titulo, ruta, m_lista->sta_1->texto());
    };
}

void TestFiltrarProyectos::terminarCaso()
{
    m_filtro = nullptr;
    m_lista = nullptr;
}

frmFiltrarProyectos* TestFiltrarProyectos::abrir(AccionFiltro accion, OrigenFiltro origen)
{
    m_filtro = frmFiltrarProyectos::abrir(m_lista->salidas(m_lista->objectName()), accion, origen);
    return m_filtro;
}

// Enters the values in the order a user would. The operator goes before the second date because
// changing to one without a range empties that box.
void TestFiltrarProyectos::elegir(int fecha, int operador, const QString& fecha1, const QString& fecha2)
{
    m_filtro->opt_Opcion_1->click();
    m_filtro->cbo_Fecha->setCurrentIndex(fecha);
    m_filtro->cbo_Operador->setCurrentIndex(operador);
    m_filtro->msk_Fecha_1->setText(fecha1);
    m_filtro->msk_Fecha_2->setText(fecha2);
}

// Checks the state on opening: all projects chosen, the date controls disabled and without a
// choice, the window at its narrow width and with no title.
void TestFiltrarProyectos::carga()
{
    QVERIFY(abrir(AccionFiltro::VerListado));
    QCOMPARE(m_filtro->Accion, AccionFiltro::VerListado);
    QCOMPARE(m_filtro->Origen, std::optional(OrigenFiltro::BuscarSeleccionar));
    QVERIFY(m_filtro->opt_Opcion_0->isChecked());
    // The casts give all the elements one pointer type; a braced list of different widget pointers
    // would not compile in a range for.
    for (QWidget* control : {static_cast<QWidget*>(m_filtro->cbo_Fecha), static_cast<QWidget*>(m_filtro->cbo_Operador),
                             static_cast<QWidget*>(m_filtro->msk_Fecha_1), static_cast<QWidget*>(m_filtro->lbl_Y),
                             static_cast<QWidget*>(m_filtro->msk_Fecha_2)})
        QVERIFY2(!control->isEnabled(), qPrintable(control->objectName()));
    QCOMPARE(m_filtro->cbo_Fecha->currentIndex(), -1);
    QCOMPARE(m_filtro->cbo_Operador->currentIndex(), -1);
    QCOMPARE(m_filtro->cbo_Fecha->count(), 2);
    // Index 5 is the range operator, the one that brings the second date into play in the cases
    // below.
    QCOMPARE(m_filtro->cbo_Operador->itemText(5), QStringLiteral("Entre"));
    QCOMPARE(m_filtro->msk_Fecha_1->maskedText(), QStringLiteral("__/__/____"));
    QCOMPARE(m_filtro->width(), twips(5595));
    QCOMPARE(m_filtro->windowTitle(), QString());

    // Whatever the interface font, the longest operator and a whole date show uncut.
    QStyleOptionComboBox opcion;
    opcion.initFrom(m_filtro->cbo_Operador);
    // The style tells how much of the combo is left for text once the arrow and the frame are
    // taken away; comparing with the whole width would accept a text that is cut.
    const QRect campo = m_filtro->cbo_Operador->style()->subControlRect(
        QStyle::CC_ComboBox, &opcion, QStyle::SC_ComboBoxEditField, m_filtro->cbo_Operador);
    for (int i = 0; i < m_filtro->cbo_Operador->count(); ++i) {
        const QString texto = m_filtro->cbo_Operador->itemText(i);
        QVERIFY2(campo.width() >= m_filtro->cbo_Operador->fontMetrics().horizontalAdvance(texto), qPrintable(texto));
    }
    const QLineEdit* fecha = m_filtro->msk_Fecha_1;
    // Eight pixels are set aside before comparing, so a date that measures 70 pixels needs a box
    // of at least 78.
    QVERIFY(fecha->width() - 8 >= fecha->fontMetrics().horizontalAdvance(QStringLiteral("00/00/0000")));
}

// The window is drawn in twips for the original 8-point font and grows with the desktop's: with
// larger fonts too, a whole date shows in both date boxes.
void TestFiltrarProyectos::fechasCabenConOtrasFuentes_data()
{
    testsupport::addDesktopFontRows();
}

void TestFiltrarProyectos::fechasCabenConOtrasFuentes()
{
    QFETCH(QFont, font);
    // The font is changed before the filter opens, so that the window is laid out with it.
    const testsupport::DesktopFont fuente(font);
    QVERIFY(abrir(AccionFiltro::VerListado));
    // The dates option widens the window, so the boxes are measured in the layout in which they
    // are used.
    m_filtro->opt_Opcion_1->click();
    for (const platform::ui::MaskedDateEdit* fecha : {m_filtro->msk_Fecha_1, m_filtro->msk_Fecha_2}) {
        QVERIFY(testsupport::showsWhole(fecha, testsupport::widestShortDate(fecha)));
        // The blank mask is measured as well as the widest date, since underscores and digits need
        // not have the same width in every font.
        QVERIFY(testsupport::showsWhole(fecha, platform::ui::MaskedDateEdit::Blank));
    }
}

// Switches between all projects and dates, and between operators, watching three things together:
// which controls are enabled, the width of the window and whether it stays centred.
void TestFiltrarProyectos::opcionesYOperadores()
{
    abrir(AccionFiltro::VerListado);
    // Inside an MDI area the parent of the filter is its frame, and it is the frame that has a
    // position in the area.
    QMdiSubWindow* marco = qobject_cast<QMdiSubWindow*>(m_filtro->parentWidget());
    QVERIFY(marco);
    // Recalculated on each call, as the frame changes width. Halves are cut off: an area 1000
    // pixels wide and a frame of 401 give (1000 - 401) / 2 = 299.
    const auto centrada = [this, marco] {
        const QSize cliente = marco->mdiArea()->viewport()->size();
        return marco->pos() == QPoint((cliente.width() - marco->width()) / 2, (cliente.height() - marco->height()) / 2);
    };
    QVERIFY(centrada());

    // The window grows from 5595 to 7275 twips, 1680 more, so its left edge has to move by half of
    // that to remain centred.
    m_filtro->opt_Opcion_1->click();
    QCOMPARE(m_filtro->width(), twips(7275));
    QCOMPARE(m_filtro->fra_1->width(), twips(6975));
    QCOMPARE(m_filtro->cmd_Ver->x(), twips(4560));
    QVERIFY(centrada());
    QVERIFY(m_filtro->cbo_Fecha->isEnabled());
    QVERIFY(m_filtro->msk_Fecha_1->isEnabled());
    // No operator is chosen yet, so the second date has no use and stays disabled although the
    // first is now open.
    QVERIFY(!m_filtro->msk_Fecha_2->isEnabled());

    m_filtro->cbo_Operador->setCurrentIndex(5);
    QVERIFY(m_filtro->lbl_Y->isEnabled());
    QVERIFY(m_filtro->msk_Fecha_2->isEnabled());
    m_filtro->msk_Fecha_2->setText(QStringLiteral("01/02/2008"));
    // Back to all projects and to dates again: "Entre" is still chosen, its second date kept.
    m_filtro->opt_Opcion_0->click();
    QCOMPARE(m_filtro->width(), twips(5595));
    QVERIFY(!m_filtro->msk_Fecha_2->isEnabled());
    QVERIFY(centrada());
    m_filtro->opt_Opcion_1->click();
    QVERIFY(m_filtro->msk_Fecha_2->isEnabled());
    QCOMPARE(m_filtro->msk_Fecha_2->maskedText(), QStringLiteral("01/02/2008"));

    // Another operator empties and disables the second date.
    m_filtro->cbo_Operador->setCurrentIndex(2);
    QVERIFY(!m_filtro->msk_Fecha_2->isEnabled());
    QVERIFY(!m_filtro->lbl_Y->isEnabled());
    QCOMPARE(m_filtro->msk_Fecha_2->maskedText(), QStringLiteral("__/__/____"));
    // Coming back to the range operator enables an empty box: the date typed earlier was dropped,
    // not just hidden.
    m_filtro->cbo_Operador->setCurrentIndex(5);
    QCOMPARE(m_filtro->msk_Fecha_2->maskedText(), QStringLiteral("__/__/____"));
}

void TestFiltrarProyectos::comprobaciones_data()
{
    QTest::addColumn<int>("fecha");
    QTest::addColumn<int>("operador");
    QTest::addColumn<QString>("fecha1");
    QTest::addColumn<QString>("fecha2");
    // An empty message marks a row that has to be accepted; the others are refused with this text
    // and the focus left on the control named in foco.
    QTest::addColumn<QString>("mensaje");
    QTest::addColumn<QString>("foco");

    QTest::newRow("1 no kind of date") << -1 << 0 << "01/01/2008"
                                       << ""
                                       << "Por favor, seleccione el tipo de fecha por la que filtrar"
                                       << "cbo_Fecha";
    QTest::newRow("2 no operator") << 0 << -1 << "01/01/2008"
                                   << ""
                                   << "Por favor, seleccione un operador de la lista"
                                   << "cbo_Operador";
    QTest::newRow("3 no first date") << 0 << 0 << ""
                                     << ""
                                     << "Por favor, proporcione el valor de la primera fecha"
                                     << "msk_Fecha_1";
    // 2100 is divisible by 100 but not by 400, so it is not a leap year and its February ends on
    // the 28th. The message gives the limit for that very month.
    QTest::newRow("4 first date that does not exist") << 1 << 3 << "29/02/2100"
                                                      << ""
                                                      << "El día del mes no es válido. Inserte un día entre 1 y 28"
                                                      << "msk_Fecha_1";
    QTest::newRow("5 no second date") << 0 << 5 << "01/01/2008"
                                      << ""
                                      << "Por favor, proporcione el valor de la segunda fecha"
                                      << "msk_Fecha_2";
    QTest::newRow("6 second date that does not exist") << 0 << 5 << "01/01/2008"
                                                       << "01/13/2008"
                                                       << "El mes no es válido. Inserte un mes entre 1 y 12"
                                                       << "msk_Fecha_2";
    // The focus goes back to the first date, not to the second, even though both are valid by
    // themselves.
    QTest::newRow("7 second date before the first")
        << 0 << 5 << "31/12/2008"
        << "01/01/2008"
        << "La primera fecha ha de ser menor que la segunda.\nPor favor, cambie el valor proporcionado"
        << "msk_Fecha_1";
    // Only a first date later than the second is refused. With the same day twice the range is
    // that single day, which the condition test also relies on.
    QTest::newRow("equal dates pass") << 0 << 5 << "05/03/2008"
                                      << "05/03/2008"
                                      << ""
                                      << "";
}

// Fills in the filter with the row's values and presses View. An accepted row must produce exactly
// one call and close the filter; a refused one must leave no trace in the list.
void TestFiltrarProyectos::comprobaciones()
{
    QFETCH(int, fecha);
    QFETCH(int, operador);
    QFETCH(QString, fecha1);
    QFETCH(QString, fecha2);
    QFETCH(QString, mensaje);
    QFETCH(QString, foco);

    ScopedDialogs dialogos;
    abrir(AccionFiltro::VerListado);
    elegir(fecha, operador, fecha1, fecha2);
    if (!mensaje.isEmpty())
        dialogos->expectMessage(Button::Ok, mensaje);
    m_filtro->cmd_Ver->click();
    QVERIFY(dialogos->verifyAllConsumed());
    if (mensaje.isEmpty()) {
        QCOMPARE(m_llamadas.size(), 1);
        QVERIFY(!filtroAbierto());
        return;
    }
    // Refused: nothing prepared, the filter open with the focus on the offending control.
    QCOMPARE(dialogos->shown().last().title, QStringLiteral("Aviso"));
    QVERIFY(m_llamadas.isEmpty());
    QVERIFY(filtroAbierto());
    // focusWidget() gives the child that last received the focus within the window, so the check
    // does not need the window to be active. It is tested for null before its name is read.
    QVERIFY(m_filtro->focusWidget());
    QCOMPARE(m_filtro->focusWidget()->objectName(), foco);
    // The count of the four projects is still there, so no progress text was left behind by the
    // refused attempt.
    QCOMPARE(m_lista->sta_1->texto(), BarraEstadoLista::textoCuenta(4));
}

// Date kind 0 is the visa date and 1 the end of works; operators 0 to 5 are equal, after, before,
// from, up to and between. Around 31/01/2008 the rows place project 1 before, 2 on the day and 4
// after, while 3 has no visa date and appears only when nothing is filtered.
void TestFiltrarProyectos::condicion_data()
{
    QTest::addColumn<bool>("porFecha");
    QTest::addColumn<int>("fecha");
    QTest::addColumn<int>("operador");
    QTest::addColumn<QString>("fecha1");
    QTest::addColumn<QString>("fecha2");
    QTest::addColumn<QStringList>("proyectos");

    // 99/99/9999 would be refused as a date. It passes here because the dates are not looked at
    // once all projects are chosen.
    QTest::newRow("all projects, dates typed earlier ignored") << false << 0 << 0 << "99/99/9999"
                                                               << "" << QStringList {"1", "2", "3", "4"};
    QTest::newRow("visa date equal to one day") << true << 0 << 0 << "31/01/2008"
                                                << "" << QStringList {"2"};
    QTest::newRow("visa date after") << true << 0 << 1 << "31/01/2008"
                                     << "" << QStringList {"4"};
    QTest::newRow("visa date before, a project without one never matches") << true << 0 << 2 << "31/01/2008"
                                                                           << "" << QStringList {"1"};
    QTest::newRow("visa date from") << true << 0 << 3 << "31/01/2008"
                                    << "" << QStringList {"2", "4"};
    QTest::newRow("visa date up to") << true << 0 << 4 << "31/01/2008"
                                     << "" << QStringList {"1", "2"};
    QTest::newRow("end-of-works date between, both ends included") << true << 1 << 5 << "05/03/2008"
                                                                   << "05/03/2008" << QStringList {"2"};
    // The limit lies far beyond the data, so only the absence of a date can leave out projects 1,
    // 3 and 4.
    QTest::newRow("end-of-works date before: projects without one never match") << true << 1 << 2 << "01/01/2100"
                                                                                << "" << QStringList {"2"};
}

// Checks the filter by its effect: the one received by the routine is turned into the listing's
// statement, run on the database of the case, and the project codes that come back are compared.
void TestFiltrarProyectos::condicion()
{
    QFETCH(bool, porFecha);
    QFETCH(int, fecha);
    QFETCH(int, operador);
    QFETCH(QString, fecha1);
    QFETCH(QString, fecha2);
    QFETCH(QStringList, proyectos);

    abrir(AccionFiltro::VerListado);
    elegir(fecha, operador, fecha1, fecha2);
    // Switching back comes after the dates are typed, so that they are still in the window when
    // View is pressed and must be ignored.
    if (!porFecha)
        m_filtro->opt_Opcion_0->click();
    m_filtro->cmd_Ver->click();
    QCOMPARE(m_llamadas.size(), 1);
    QCOMPARE(m_recibido.porFecha, porFecha);

    // The listing's statement reads exactly these projects.
    const consultasListados::Consulta consulta = consultasListados::proyectos(m_recibido);
    platform::db::Connection conexion;
    conexion.open(platform::db::connectionStringFor(m_entorno->baseDatos.file()));
    QStringList codigos;
    // The order is added so that the codes can be compared as a list; without it the database
    // could return the same rows in another order. The filter's values travel apart, as
    // parameters.
    for (const platform::db::Row& fila :
         conexion.query(consulta.sql + QStringLiteral(" ORDER BY PryCod"), consulta.parametros))
        codigos.append(fila.text(QStringLiteral("PryCod")));
    QCOMPARE(codigos, proyectos);
}

void TestFiltrarProyectos::vistaPreliminar()
{
    ScopedDialogs dialogos;
    abrir(AccionFiltro::VerListado);
    m_filtro->cmd_Ver->click();
    // The progress text while the listing is prepared, the list's own count afterwards.
    QCOMPARE(m_llamadas, QStringList {QStringLiteral("ver 5 Listado de proyectos [Generando vista preliminar...]")});
    QCOMPARE(m_lista->sta_1->texto(), QStringLiteral("Número de registros hallados: 4"));
    QVERIFY(!filtroAbierto());
    QVERIFY(dialogos->verifyAllConsumed());
}

void TestFiltrarProyectos::hojaDeCalculo_data()
{
    QTest::addColumn<bool>("confirmar");
    QTest::addColumn<QByteArray>("fichero");
    QTest::addColumn<QStringList>("llamadas");
    // The folder is not known when the rows are made, so %1 stays in the text until the test fills
    // it in.
    const QString excel = QStringLiteral("excel %1ListadoDeProyectos.xlsx PROYECTOS_A [Generando el fichero Excel...]");
    QTest::newRow("confirmed: the export is asked for; the earlier one is replaced only by a whole workbook")
        << true << QByteArray("anterior") << QStringList {excel};
    QTest::newRow("cancelled: the earlier export stays as it was") << false << QByteArray("anterior") << QStringList();
}

// Goes the whole way from the list's Excel button, through the filter, to the export routine, and
// checks at each stop that an export made earlier is still intact, whether the user confirms or
// cancels.
void TestFiltrarProyectos::hojaDeCalculo()
{
    QFETCH(bool, confirmar);
    QFETCH(QByteArray, fichero);
    QFETCH(QStringList, llamadas);
    const QString carpeta = m_entorno->programa.path();
    QVERIFY(m_entorno->sesion.ini().escribir(modFunciones::claveIni::rutaExcel, carpeta));
    // True only if the file opened and every byte was written. The file is closed when the
    // function returns, so its contents can be read straight afterwards.
    const auto escribir = [](const QString& ruta, const QByteArray& contenido) {
        QFile salida(ruta);
        return salida.open(QIODevice::WriteOnly) && salida.write(contenido) == contenido.size();
    };
    plantillasExcel::escribirPlantillas(m_entorno->programa.filePath(QStringLiteral("Excel")));
    const QString exportado = carpeta + QStringLiteral("ListadoDeProyectos.xlsx");
    QVERIFY(escribir(exportado, "anterior"));
    // A search in the list left 1 row: that is the count written.
    m_lista->cbo_CampoBusqueda->setCurrentIndex(2);
    m_lista->msk_ValorBusqueda->setText(QStringLiteral("local"));
    m_lista->findChild<QAction*>(QStringLiteral("tlb_BotoneraBuscar_1"))->trigger();

    // The list's spreadsheet button opens the filter and leaves the earlier export alone.
    QVERIFY(testsupport::triggerAction(m_lista, QStringLiteral("tlb_BotoneraExportar_2")));
    // Here the filter was opened by the list's button and not by abrir(), so m_filtro has to be
    // set by hand before elegir() is used.
    m_filtro = qobject_cast<frmFiltrarProyectos*>(
        m_entorno->menu().gestorVentanas().buscar(QStringLiteral("frmFiltrarProyectos")));
    QVERIFY(m_filtro);
    QCOMPARE(m_filtro->Accion, AccionFiltro::ExportarExcel);
    QFile salida(exportado);
    QVERIFY(salida.open(QIODevice::ReadOnly));
    QCOMPARE(salida.readAll(), QByteArray("anterior"));
    // Closed so that the same object can be opened again after the click; opening a QFile that is
    // already open fails.
    salida.close();

    elegir(1, 0, QStringLiteral("05/03/2008"));
    (confirmar ? m_filtro->cmd_Ver : m_filtro->cmd_Cerrar)->click();
    QVERIFY(salida.open(QIODevice::ReadOnly));
    QCOMPARE(salida.readAll(), fichero);
    QCOMPARE(m_llamadas, QStringList(llamadas).replaceInStrings(QStringLiteral("%1"), carpeta));
    QVERIFY(!filtroAbierto());
    // After a cancel no routine ran, so there is no received filter to look at.
    if (!confirmar)
        return;
    // The indexes 1 and 0 chosen above arrive as end of works and equal, and 05/03/2008 is read
    // day first, as 5 March.
    QCOMPARE(m_recibido.fecha, FechaProyecto::FinObra);
    QCOMPARE(m_recibido.comparacion, Comparacion::Igual);
    QCOMPARE(m_recibido.fecha1, QDate(2008, 3, 5));
    QCOMPARE(m_lista->sta_1->texto(), QStringLiteral("Número de registros hallados: 1"));
}

// Without a PDF folder in the settings the filter explains it and stays open, so the entries are
// not lost, and the status bar keeps the count.
void TestFiltrarProyectos::pdfSinCarpeta()
{
    ScopedDialogs dialogos;
    abrir(AccionFiltro::ExportarPdf);
    dialogos->expectMessage(Button::Ok,
                            QStringLiteral("No se ha establecido el directorio en el que se exportará el "
                                           "documento PDF.\nPor favor, selecciónelo en la pantalla de "
                                           "configuración e intente de nuevo la operación"));
    m_filtro->cmd_Ver->click();
    QVERIFY(dialogos->verifyAllConsumed());
    QVERIFY(m_llamadas.isEmpty());
    QVERIFY(filtroAbierto());
    QCOMPARE(m_lista->sta_1->texto(), QStringLiteral("Número de registros hallados: 4"));
}

// The same refusal for Excel, with the message naming that kind of document. It comes before any
// routine is called.
void TestFiltrarProyectos::hojaDeCalculoSinCarpeta()
{
    ScopedDialogs dialogos;
    abrir(AccionFiltro::ExportarExcel);
    dialogos->expectMessage(Button::Ok,
                            QStringLiteral("No se ha establecido el directorio en el que se exportará el "
                                           "documento Excel.\nPor favor, selecciónelo en la pantalla de "
                                           "configuración e intente de nuevo la operación"));
    m_filtro->cmd_Ver->click();
    QVERIFY(dialogos->verifyAllConsumed());
    QVERIFY(m_llamadas.isEmpty());
    QVERIFY(filtroAbierto());
}

// Presses View twice on the same filter: a document that cannot be opened keeps it open for
// another try, and a finished export closes it.
void TestFiltrarProyectos::pdf()
{
    ScopedDialogs dialogos;
    const QString carpeta = m_entorno->programa.path();
    QVERIFY(m_entorno->sesion.ini().escribir(modFunciones::claveIni::rutaPdf, carpeta));
    const QString ruta = carpeta + QStringLiteral("ListadoDeProyectos.pdf");

    // The desktop cannot find the file: count first, the explanation, a log entry not shown,
    // and the filter stays open.
    abrir(AccionFiltro::ExportarPdf);
    dialogos->expectMessage(Button::Yes, QStringLiteral("¿Desea abrir el documento creado?"));
    // The export routine of this suite writes nothing to disk; the outcome of opening the document
    // is dictated here.
    dialogos->expectOpenDocument(platform::ui::DocumentNotFound, QStringLiteral("ListadoDeProyectos.pdf"));
    dialogos->expectMessage(Button::Ok,
                            QStringLiteral("Documento PDF no encontrado. Ha podido existir un error durante "
                                           "su generación\nPor favor, genere otra vez el documento"));
    m_filtro->cmd_Ver->click();
    QVERIFY(dialogos->verifyAllConsumed());
    QCOMPARE(m_llamadas,
             QStringList {QStringLiteral("pdf 5 Listado de proyectos %1 [Generando el fichero PDF...]").arg(ruta)});
    QCOMPARE(m_lista->sta_1->texto(), QStringLiteral("Número de registros hallados: 4"));
    QVERIFY(filtroAbierto());
    QFile log(m_entorno->programa.filePath(QStringLiteral("Logs/Log.txt")));
    QVERIFY(log.open(QIODevice::ReadOnly));
    const QString texto = QString::fromUtf8(log.readAll());
    // The log entry is longer than the message shown: it also mentions that the file may have been
    // deleted, and it names the window and the procedure.
    QVERIFY(texto.contains(QStringLiteral("[Error 2]: Documento PDF no encontrado. Ha podido existir un error durante "
                                          "su generación o bien haberlo borrado")));
    QVERIFY(texto.contains(QStringLiteral("Formulario: frmFiltrarProyectos")));
    QVERIFY(texto.contains(QStringLiteral("Procedimiento: cmd_Ver_Click")));

    // Answered No: the count, and the filter closes.
    dialogos->expectMessage(Button::No, QStringLiteral("¿Desea abrir el documento creado?"));
    // The filter left open by the failed attempt is used again with its entries, without going
    // back through the list.
    m_filtro->cmd_Ver->click();
    QVERIFY(dialogos->verifyAllConsumed());
    QVERIFY(!filtroAbierto());
}

// Cancelling clears the origin, leaves the action as it was and calls no routine.
void TestFiltrarProyectos::cancelar()
{
    abrir(AccionFiltro::ExportarExcel);
    m_filtro->cmd_Cerrar->click();
    // The window is read after being closed, so its object must still exist here; no events are
    // processed between the click and these checks.
    QVERIFY(!m_filtro->Origen);
    QCOMPARE(m_filtro->Accion, AccionFiltro::ExportarExcel);
    QVERIFY(!filtroAbierto());
    QVERIFY(m_llamadas.isEmpty());
}

void TestFiltrarProyectos::escribeEnLaListaQueLoAbre_data()
{
    QTest::addColumn<bool>("desdeMantenimiento");
    QTest::newRow("from the maintenance list") << true;
    QTest::newRow("from the pick list") << false;
}

// Both project lists open: the filter opened by one list's preview button writes its progress
// and the count into that list's status bar, never into the other's.
void TestFiltrarProyectos::escribeEnLaListaQueLoAbre()
{
    QFETCH(bool, desdeMantenimiento);
    frmBuscar* mantenimiento = frmBuscar::abrir(m_entorno->menu().gestorVentanas(), listasMenu::proyectos().peticion,
                                                testsupport::partesListas(m_entorno->sesion.partes()));
    QVERIFY(mantenimiento);
    // The two lists are of different classes. Casting one branch to their common base lets the
    // conditional convert the other, and both are then handled alike.
    VentanaLista* abre = desdeMantenimiento ? static_cast<VentanaLista*>(mantenimiento) : m_lista;
    VentanaLista* otra = desdeMantenimiento ? static_cast<VentanaLista*>(m_lista) : mantenimiento;
    QStringList progreso;
    // Replaces the routine set by prepararCaso(), taking whatever arguments it is given. It refers
    // to local variables, so it is valid only during this case; the next one installs its own.
    salidasListados::rutinas(m_entorno->sesion.partes()).verListado = [&](auto&&...) {
        // The opener's text is stored first and the other list's second, the order in which they
        // are compared below.
        progreso << abre->sta_1->texto() << otra->sta_1->texto();
        return true;
    };

    QVERIFY(testsupport::triggerAction(abre, QStringLiteral("tlb_BotoneraExportar_1")));
    auto* filtro = qobject_cast<frmFiltrarProyectos*>(
        m_entorno->menu().gestorVentanas().buscar(QStringLiteral("frmFiltrarProyectos")));
    QVERIFY(filtro);
    QCOMPARE(filtro->Origen,
             std::optional(desdeMantenimiento ? OrigenFiltro::Buscar : OrigenFiltro::BuscarSeleccionar));
    // Written after the filter is open and before View is pressed, so any text sent to the wrong
    // list, progress or count, would overwrite it.
    otra->sta_1->establecerTexto(QStringLiteral("sin tocar"));
    filtro->cmd_Ver->click();

    QCOMPARE(progreso, (QStringList {QStringLiteral("Generando vista preliminar..."), QStringLiteral("sin tocar")}));
    QCOMPARE(abre->sta_1->texto(), BarraEstadoLista::textoCuenta(4));
    QCOMPARE(otra->sta_1->texto(), QStringLiteral("sin tocar"));
}

// Creates the application object and runs the private slots as tests. The moc file is included
// after it because the class with Q_OBJECT is defined in a source file and not in a header.
QTEST_MAIN(TestFiltrarProyectos)
#include "tst_frmFiltrarProyectos.moc"
