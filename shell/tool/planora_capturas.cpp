// planora_capturas <carpeta>: draws the pictures of the user guide from the program's own windows,
// offscreen and in Spanish, on the sample practice: the main window, a list, an architect's
// record, a project, an impreso, the preview and the editor, one PNG file each. It runs at build
// time; the same build draws the same pictures.
#include "base/modFunciones.h"
#include "database/basedatos.h"
#include "database/muestra/muestra.h"
#include "informes/frmVisorCrystal.h"
#include "lists/frmBuscar.h"
#include "lists/modeloLista.h"
#include "platform/core/error.h"
#include "platform/db/connection.h"
#include "platform/ui/dialogservice.h"
#include "platform/ui/translation.h"
#include "shell/frmMenu.h"
#include "shell/ventanaPrincipal.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFont>
#include <QItemSelectionModel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPixmap>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QTextStream>
#include <QToolBar>
#include <QTreeView>

#include <cstdio>
#include <functional>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

// What the editor shows: the start of a letter to a client.
const char* const Carta = R"(<p align="right">Toledo, 14 de marzo de 2024</p>
<p><b>Promociones del Sur S.A.</b><br>Avenida de Europa 20<br>45005 Toledo</p>
<p>Estimados señores:</p>
<p>Les remitimos el proyecto básico y de ejecución del <i>edificio de 12 viviendas y garaje</i> en la
Avenida de Europa 20, visado por el Colegio, junto con el presupuesto de honorarios de la dirección
de obra.</p>
<p>Quedamos a su disposición para cualquier aclaración.</p>
<p>Atentamente,</p><p>Ana Pérez Gil<br>Arquitecta</p>)";

// The dialogs of an offscreen run: nobody answers them, so each gets the answer of a box closed
// without a choice, and what it said goes to the build's output.
class SinRespuesta : public platform::ui::DialogService
{
public:
    platform::ui::Button message(QWidget*, const platform::ui::Message& message) override
    {
        QTextStream(stderr) << "planora_capturas: " << message.title << ": " << message.text << '\n';
        return platform::ui::dismissedAnswer(message.buttons);
    }
    QString chooseFolder(QWidget*, const QString&, const QString&) override { return {}; }
    QString openFileName(QWidget*, const QString&, const QString&, const QString&) override { return {}; }
    QString saveFileName(QWidget*, const QString&, const QString&, const QString&) override { return {}; }
    bool pageSetup(QWidget*, QPrinter*) override { return false; }
    bool print(QWidget*, QPrinter*) override { return false; }
    std::optional<QFont> chooseFont(QWidget*, const QFont&) override { return std::nullopt; }
    int openDocument(QWidget*, const QString&) override { return platform::ui::DocumentNotFound; }
};

// A program folder and a database folder with the sample practice, the program's globals pointed
// at them.
class Practica
{
public:
    bool preparar()
    {
        const QDir raiz(m_carpeta.path());
        for (const char* carpeta :
             {"Planora/Logs", "Planora/Excel", "Planora/Contratos", "Planora/Documentos", "Datos"})
            raiz.mkpath(QString::fromLatin1(carpeta));
        const QString fichero = raiz.filePath(u"Datos/Usuarios.qst"_s);
        database::crearBaseDeDatos(fichero);
        platform::db::Connection conexion;
        conexion.open(platform::db::connectionStringFor(fichero));
        muestra::cargar(conexion);
        conexion.close();
        modFunciones::establecerCarpetaPrograma(raiz.filePath(u"Planora/"_s));
        modFunciones::rutaBD = raiz.filePath(u"Datos/"_s);
        modFunciones::cadenaConexion = platform::db::connectionStringFor(fichero);
        return true;
    }

private:
    QTemporaryDir m_carpeta;
};

// Lets the windows show, lay out and paint, and the closed ones go.
void esperar()
{
    for (int vuelta = 0; vuelta < 5; ++vuelta) {
        QApplication::processEvents();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

class Capturas
{
public:
    explicit Capturas(const QString& carpeta)
        : m_carpeta(carpeta)
    { }

    bool guardar(QWidget* ventana, const QString& nombre)
    {
        esperar();
        if (!ventana) {
            QTextStream(stderr) << "planora_capturas: no hay ventana para " << nombre << '\n';
            return false;
        }
        return ventana->grab().save(QDir(m_carpeta).filePath(nombre + u".png"_s));
    }

private:
    QString m_carpeta;
};

QMdiSubWindow* ventanaActiva(frmMenu& menu)
{
    esperar();
    auto* area = menu.findChild<QMdiArea*>();
    return area ? area->activeSubWindow() : nullptr;
}

bool activar(frmMenu& menu, const QString& accion)
{
    auto* encontrada = menu.findChild<QAction*>(accion);
    if (!encontrada)
        return false;
    encontrada->trigger();
    esperar();
    return true;
}

// The maintenance list of a menu entry, its row clave ("K" + code) chosen and opened with "Modificar".
bool abrirDesdeLista(frmMenu& menu, const QString& accion, const QString& clave)
{
    if (!activar(menu, accion))
        return false;
    auto* lista = qobject_cast<frmBuscar*>(menu.gestorVentanas().buscar(u"frmBuscar"_s));
    if (!lista)
        return false;
    const int posicion = lista->modelo().posicion(clave);
    if (posicion < 0)
        return false;
    lista->lvw_Resultados->selectionModel()->setCurrentIndex(
        lista->modelo().index(posicion, 0), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    lista->cmd_Modificar->click();
    esperar();
    return true;
}

void cerrarVentanas(frmMenu& menu)
{
    if (auto* area = menu.findChild<QMdiArea*>())
        area->closeAllSubWindows();
    esperar();
}

bool dibujar(const QString& carpeta)
{
    Capturas capturas(carpeta);
    const std::unique_ptr<frmMenu> menu = crearVentanaPrincipal();
    menu->resize(1024, 720);
    menu->show();
    bool bien = capturas.guardar(menu.get(), u"ventana_principal"_s);

    bien = activar(*menu, u"mnu_Arquitectos"_s) && capturas.guardar(ventanaActiva(*menu), u"lista"_s) && bien;
    bien = abrirDesdeLista(*menu, u"mnu_Arquitectos"_s, u"K1"_s)
        && capturas.guardar(ventanaActiva(*menu), u"ficha_arquitecto"_s) && bien;
    cerrarVentanas(*menu);

    bien = abrirDesdeLista(*menu, u"mnu_Proyectos"_s, u"K2"_s) && capturas.guardar(ventanaActiva(*menu), u"proyecto"_s)
        && bien;
    cerrarVentanas(*menu);

    bien = abrirDesdeLista(*menu, u"mnu_A2"_s, u"K1"_s) && capturas.guardar(ventanaActiva(*menu), u"impreso"_s) && bien;
    if (QMdiSubWindow* impreso = ventanaActiva(*menu)) {
        if (auto* imprimir = impreso->findChild<QToolBar*>(u"tlb_BotoneraImprimir"_s))
            imprimir->actions().constFirst()->trigger();
    }
    esperar();
    if (frmVisorCrystal* vista = frmVisorCrystal::abierto()) {
        vista->showNormal();
        vista->resize(1024, 720);
        bien = capturas.guardar(vista, u"vista_preliminar"_s) && bien;
        vista->close();
    } else {
        bien = false;
    }
    cerrarVentanas(*menu);

    if (!activar(*menu, u"mnu_Editor"_s))
        return false;
    QWidget* editor = QApplication::activeWindow();
    if (auto* texto = editor ? editor->findChild<QTextEdit*>() : nullptr) {
        editor->resize(900, 560);
        texto->setHtml(QString::fromUtf8(Carta));
    }
    return capturas.guardar(editor, u"editor"_s) && bien;
}

} // namespace

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const std::unique_ptr<QApplication> aplicacion = platform::ui::createSpanishApplication(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "uso: planora_capturas <carpeta>\n");
        return 2;
    }
    platform::ui::installDialogService(std::make_unique<SinRespuesta>());
    // A caret that does not blink is drawn the same in every build.
    QApplication::setCursorFlashTime(0);
    const QString carpeta = QString::fromLocal8Bit(argv[1]);
    try {
        Practica practica;
        if (!QDir().mkpath(carpeta) || !practica.preparar())
            return 1;
        return dibujar(carpeta) ? 0 : 1;
    } catch (const platform::Error& error) {
        QTextStream(stderr) << "planora_capturas: " << error.description() << '\n';
        return 1;
    }
}
