/*
 * Holds what the tests of the main window frmMenu and of the background painter CMdiBackground
 * share. Two small child windows make a closing go a chosen way, a coordinate picture makes
 * composed images checkable pixel by pixel, and a table pairs list entries with the list, impreso
 * and title that belong to them. TestMenu keeps the program folder, the session and the menu of
 * the running test, and Qt Test calls init() before and cleanup() after each test function and
 * each data row. The painter tests leave that menu alone: they attach a painter to an area made by
 * clienteDePrueba().
 */
#pragma once

#include "base/finPrograma.h"
#include "base/gestorVentanas.h"
#include "base/sesion.h"
#include "impresos/common/integracion.h"
#include "platform/core/error.h"
#include "platform/db/connection.h"
#include "shell/CMdiBackground.h"
#include "shell/frmMenu.h"
#include "tests/support/gui.h"
#include "tests/support/programfolder.h"
#include "tests/support/scripteddialogs.h"

#include <QAction>
#include <QCloseEvent>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPointer>
#include <QSet>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include <memory>

using platform::ui::Button;
using testsupport::ScopedDialogs;
using testsupport::triggerAction;

namespace pruebasMenu {

// With copia=0, answering Yes to the exit question ends the program without offering a backup.
const QByteArray IniCopia0 = "[Opciones]\r\ninicio=1\r\ncopia=0\r\n";

// A child window whose closing check refuses, as a record window with unsaved changes answered
// with Cancel.
class VentanaQueSeNiega : public QWidget
{
public:
    // Counts the closings asked of this window, so a test can tell one attempt from a repeated
    // one.
    int intentos = 0;

protected:
    void closeEvent(QCloseEvent* evento) override
    {
        // Counted before refusing. The ignored event makes QWidget::close() return false and
        // leaves the window open, which is how the caller learns of the refusal.
        ++intentos;
        evento->ignore();
    }
};

// Ends the program as it closes, as the backup window offered on the way out does.
class VentanaQueTermina : public QWidget
{
protected:
    void closeEvent(QCloseEvent* evento) override
    {
        // The program ends while the main window is still closing its children, so the code that
        // started the closing must notice it on return and not go on to its question.
        modFunciones::terminarPrograma();
        evento->accept();
    }
};

// A picture whose pixel (x, y) holds red x and green y, so that any pixel of a composed image
// tells which pixel of the picture landed there.
inline QPixmap imagenCoordenadas(int ancho, int alto)
{
    // Colour components have 8 bits, so the picture must stay within 256 by 256: at x = 256 red
    // would wrap to 0 and the pixel would pass for column 0. The constant blue of 200 sets the
    // picture apart from the backgrounds the tests paint.
    QImage imagen(ancho, alto, QImage::Format_RGB32);
    for (int y = 0; y < alto; ++y)
        for (int x = 0; x < ancho; ++x)
            imagen.setPixel(x, y, qRgb(x, y, 200));
    return QPixmap::fromImage(imagen);
}

inline QRgb pixel(const QPixmap& imagen, int x, int y)
{
    // Converts the whole pixmap on each call, which suits a few samples; a loop over many pixels
    // should convert once and read the QImage. The point must lie inside the picture.
    return imagen.toImage().pixel(x, y);
}

// One row for a menu entry that opens a list. A null procedimiento marks an impreso entry;
// tipoImpreso cannot serve for that, since mnu_Certificado has Ninguno there and a null
// procedimiento too.
struct FilaLista
{
    const char* entrada;
    // The public procedure a record window calls to reopen its list; none for an impreso entry,
    // whose windows reopen theirs through the list the impreso side installed.
    void (frmMenu::*procedimiento)();
    // Tool button that belongs to the same list, or an empty string when the row names none.
    const char* boton;
    // Not unique by itself: DatosA1B2 serves both A1 and B2, and DatosB4 both B4Ajeno and
    // B4Propio, so tipoImpreso is needed to tell such rows apart.
    TipoLista tipoLista;
    TipoImpreso tipoImpreso;
    const char* titulo;
};

// The rows with a procedure and a tool button come first, followed by the impreso rows, which have
// neither.
const FilaLista FilasListas[] = {
    {"mnu_Proyectos", &frmMenu::mnu_Proyectos_Click, "tlb_Menu_1", TipoLista::Proyectos, TipoImpreso::Ninguno,
     "Gestión de proyectos"},
    {"mnu_Arquitectos", &frmMenu::mnu_Arquitectos_Click, "tlb_Menu_3", TipoLista::Arquitectos, TipoImpreso::Ninguno,
     "Gestión de arquitectos"},
    {"mnu_Aparejadores", &frmMenu::mnu_Aparejadores_Click, "tlb_Menu_5", TipoLista::Aparejadores, TipoImpreso::Ninguno,
     "Gestión de arquitectos técnicos"},
    {"mnu_Contratistas", &frmMenu::mnu_Contratistas_Click, "tlb_Menu_7", TipoLista::Contratistas, TipoImpreso::Ninguno,
     "Gestión de contratistas"},
    {"mnu_Clientes", &frmMenu::mnu_Clientes_Click, "tlb_Menu_9", TipoLista::Clientes, TipoImpreso::Ninguno,
     "Gestión de clientes"},
    {"mnu_A1", nullptr, "", TipoLista::DatosA1B2, TipoImpreso::A1,
     "Impresos encontrados de la categoría 'Comunicación de encargo profesional'"},
    {"mnu_A2", nullptr, "", TipoLista::DatosA2, TipoImpreso::A2,
     "Impresos encontrados de la categoría 'Presentación de documentos'"},
    {"mnu_A3", nullptr, "", TipoLista::DatosA3, TipoImpreso::A3,
     "Impresos encontrados de la categoría 'Costes de referencia'"},
    {"mnu_A4", nullptr, "", TipoLista::DatosA4A5, TipoImpreso::A4,
     "Impresos encontrados de la categoría 'Comunicación de nombramiento de dirección de obra'"},
    {"mnu_CSS", nullptr, "", TipoLista::DatosCoordinadorSeguridadYSalud, TipoImpreso::CSS,
     "Impresos encontrados de la categoría 'Comunicación de nombramiento de coordinador de Seg. y Salud'"},
    {"mnu_A5", nullptr, "", TipoLista::DatosA4A5, TipoImpreso::A5,
     "Impresos encontrados de la categoría 'Hoja resumen de características urbanísticas'"},
    {"mnu_B1", nullptr, "", TipoLista::DatosB1B3B4, TipoImpreso::B1,
     "Impresos encontrados de la categoría 'Factura de honorarios profesionales'"},
    {"mnu_B2", nullptr, "", TipoLista::DatosA1B2, TipoImpreso::B2,
     "Impresos encontrados de la categoría 'Compromiso de aportar licencia municipal de obras'"},
    {"mnu_ComunicadoDireccionCoordinador", nullptr, "", TipoLista::DatosComunicadoDireccionYCoordinador,
     TipoImpreso::CDC, "Impresos encontrados de la categoría 'Comunicado Dirección y Coordinador'"},
    {"mnu_B3", nullptr, "", TipoLista::DatosB1B3B4, TipoImpreso::B3,
     "Impresos encontrados de la categoría 'Retención a cuenta del I.R.P.F.'"},
    {"mnu_B4_Ajeno", nullptr, "", TipoLista::DatosB4, TipoImpreso::B4Ajeno,
     "Impresos encontrados de la categoría 'Certificado de retenciones a cuenta del I.R.P.F. (ajeno)'"},
    {"mnu_B4_Propio", nullptr, "", TipoLista::DatosB4, TipoImpreso::B4Propio,
     "Impresos encontrados de la categoría 'Certificado de retenciones a cuenta del I.R.P.F. (propio)'"},
    {"mnu_CertificadoFinObra", nullptr, "", TipoLista::DatosFinObra, TipoImpreso::FinObra,
     "Impresos encontrados de la categoría 'Certificado Fin de obra'"},
    {"mnu_Certificado", nullptr, "", TipoLista::DatosCertificado, TipoImpreso::Ninguno,
     "Impresos encontrados de la categoría 'Certificado'"},
};

} // namespace pruebasMenu

// TestMenu's slots are defined by theme in tst_menu.cpp, tst_menu_fondo.cpp and tst_menu_salida.cpp.
class TestMenu : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void window();
    // Qt Test pairs a slot with the one of the same name plus _data and runs it once for each row
    // that one adds, so the two must be renamed together.
    void menuTree_data();
    void menuTree();
    void toolBar_data();
    void toolBar();
    void background();

    void listEntriesWaitForTheirOpener();
    void listProcedures_data();
    void listProcedures();
    void listOpenerFailureIsLogged();
    void impresoEntriesWaitForTheirList();

    void wiredEntries_data();
    void wiredEntries();
    void unwirableEntriesStopTheWiring_data();
    void unwirableEntriesStopTheWiring();
    void wiredEntryFailureIsLoggedUnderItsProcedure();
    void addedEntries_data();
    void addedEntries();
    void misplacedAddedEntriesStopTheWiring_data();
    void misplacedAddedEntriesStopTheWiring();
    void unwiredEntriesStopTheStart_data();
    void unwiredEntriesStopTheStart();
    void backupEntries_data();
    void backupEntries();

    void exitPath_data();
    void exitPath();
    void childRefusingToCloseStopsTheExit();
    void childEndingTheProgramSkipsTheQuestion();

    void childWindowIsCentredAndReused();
    void closingAWindowActivatesTheOneBeforeIt();
    void childWindowFollowsTheClientAreaUntilMoved();

    void painterCentresThePicture_data();
    void painterCentresThePicture();
    void painterGraphicPositions_data();
    void painterGraphicPositions();
    void painterGradient_data();
    void painterGradient();
    void painterColourIndexOutsideRange();
    void painterSystemColour();
    void painterWaitsForAutoRefresh();
    void painterSkipsMinimisedWindow();

private:
    // Members are destroyed in reverse order, so the folder, declared first, outlasts the session
    // and the menu that work on it.
    std::unique_ptr<testsupport::TemporaryProgramFolder> m_carpeta;
    // The program's session on the program folder of the test, made by init().
    std::unique_ptr<Sesion> m_sesion;
    std::unique_ptr<frmMenu> m_menu;
    // Times the program was ended during the test. The exit tests compare it with 0 or 1, so a
    // second ending would show as well.
    int m_terminaciones = 0;
    modFunciones::ManejadorTerminar m_manejadorAnterior;
};

// The painter on a client area of its own.

namespace pruebasMenu {

// A client area of a chosen viewport size, shown offscreen.
inline std::unique_ptr<QMdiArea> clienteDePrueba(const QSize& tamano)
{
    // Without a frame the viewport is as large as the area itself. A frame would take some pixels
    // from each side, and the sizes and positions the painter tests calculate would no longer
    // match. Showing does not wait for the window to be exposed; callers do that before they look
    // at the image.
    auto area = std::make_unique<QMdiArea>();
    area->setFrameShape(QFrame::NoFrame);
    area->resize(tamano);
    area->show();
    return area;
}

} // namespace pruebasMenu
