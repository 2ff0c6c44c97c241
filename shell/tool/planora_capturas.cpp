// planora_capturas <carpeta>: draws the pictures of the user guide from the program's own windows,
// offscreen and in Spanish, on the sample practice: the folder picker of the first run, the main
// window, a list, an architect's record, a project, an impreso, the preview and the editor, one PNG
// file each. Each picture shows the parts of its window that the guide's text speaks of, one under
// the other, at twice the screen's pixels (PixelesPorPunto), so that the guide prints them at the
// size they have on screen. It runs at build time; the same build draws the same pictures.
#include "base/carpetas.h"
#include "base/gestorVentanas.h"
#include "base/sesion.h"
#include "database/basedatos.h"
#include "database/muestra/muestra.h"
#include "informes/frmVisorCrystal.h"
#include "lists/frmBuscar.h"
#include "lists/modeloLista.h"
#include "platform/core/error.h"
#include "platform/db/connection.h"
#include "platform/ui/dialogservice.h"
#include "platform/ui/folderpickerpicture.h"
#include "platform/ui/translation.h"
#include "shell/frmAyudaSeleccionBD.h"
#include "shell/frmMenu.h"
#include "shell/ventanaPrincipal.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFont>
#include <QItemSelectionModel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QRegularExpression>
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
class SinRespuesta : public platform::ui::UnattendedDialogService
{
public:
    platform::ui::Button message(QWidget*, const platform::ui::Message& message) override
    {
        QTextStream(stderr) << "planora_capturas: " << message.title << ": " << message.text << '\n';
        return platform::ui::dismissedAnswer(message.buttons);
    }
};

// A program folder and a database folder with the sample practice, and the program's session on
// that database.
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
        m_sesion.establecerRutaBD(raiz.filePath(u"Datos/"_s));
        m_sesion.establecerCadenaConexion(platform::db::connectionStringFor(fichero));
        return true;
    }

    // A personal folder of a user, "usuario", empty.
    QString carpetaPersonal() const { return QDir(m_carpeta.path()).filePath(u"usuario"_s); }
    Sesion& sesion() { return m_sesion; }

private:
    QTemporaryDir m_carpeta;
    Sesion m_sesion {QDir(m_carpeta.path()).filePath(u"Planora/"_s)};
};

// Lets the windows show, lay out and paint, and the closed ones go.
void esperar()
{
    for (int vuelta = 0; vuelta < 5; ++vuelta) {
        QApplication::processEvents();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// The pictures are drawn at this many pixels to a pixel of the screen; planora_ayuda prints them
// back at the screen's size.
constexpr int PixelesPorPunto = 2;
// Room left around each part, and between two parts, in the screen's pixels.
constexpr int Margen = 4;
constexpr int Separacion = 10;

// The rectangle, in ventana's coordinates, of its shown children whose names start with one of
// nombres; an empty rectangle when there is none.
QRect zonaDe(const QWidget* ventana, std::initializer_list<const char*> nombres)
{
    QRect zona;
    for (const char* nombre : nombres) {
        const QRegularExpression patron(u"^"_s + QRegularExpression::escape(QString::fromLatin1(nombre)));
        const QList<QWidget*> hijos = ventana->findChildren<QWidget*>(patron);
        for (const QWidget* hijo : hijos) {
            if (hijo->isVisibleTo(ventana))
                zona |= QRect(hijo->mapTo(ventana, QPoint(0, 0)), hijo->size());
        }
    }
    return zona;
}

// zona cut to at most ancho by alto from its top left corner.
QRect recortar(const QRect& zona, int ancho, int alto = QWIDGETSIZE_MAX)
{
    return QRect(zona.topLeft(), QSize(std::min(zona.width(), ancho), std::min(zona.height(), alto)));
}

class Capturas
{
public:
    explicit Capturas(const QString& carpeta)
        : m_carpeta(carpeta)
    { }

    // The whole of ventana, or its parts (rectangles in its coordinates) one under the other, each
    // in a thin frame.
    bool guardar(QWidget* ventana, const QString& nombre, const QList<QRect>& partes = {})
    {
        esperar();
        if (!ventana) {
            QTextStream(stderr) << "planora_capturas: no hay ventana para " << nombre << '\n';
            return false;
        }
        QList<QPixmap> trozos;
        for (const QRect& parte : partes) {
            const QRect zona = parte.adjusted(-Margen, -Margen, Margen, Margen) & ventana->rect();
            if (zona.isEmpty()) {
                QTextStream(stderr) << "planora_capturas: falta una parte de " << nombre << '\n';
                return false;
            }
            trozos.append(ventana->grab(zona));
        }
        if (trozos.isEmpty())
            trozos.append(ventana->grab());
        return componer(trozos).save(QDir(m_carpeta).filePath(nombre + u".png"_s));
    }

private:
    static QImage componer(const QList<QPixmap>& trozos)
    {
        if (trozos.size() == 1)
            return trozos.constFirst().toImage();
        int ancho = 0;
        int alto = -Separacion * PixelesPorPunto;
        for (const QPixmap& trozo : trozos) {
            ancho = std::max(ancho, trozo.width());
            alto += trozo.height() + Separacion * PixelesPorPunto;
        }
        QImage imagen(ancho, alto, QImage::Format_ARGB32);
        imagen.fill(Qt::white);
        QPainter pintor(&imagen);
        pintor.setPen(QPen(QColor(0xa0, 0xa0, 0xa0), PixelesPorPunto));
        int y = 0;
        for (const QPixmap& trozo : trozos) {
            QPixmap fisico = trozo;
            fisico.setDevicePixelRatio(1);
            pintor.drawPixmap(0, y, fisico);
            pintor.drawRect(QRect(0, y, fisico.width(), fisico.height()).adjusted(1, 1, -1, -1));
            y += fisico.height() + Separacion * PixelesPorPunto;
        }
        return imagen;
    }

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

// The maintenance list of a menu entry, the row of record codigo chosen and opened with "Modificar".
bool abrirDesdeLista(frmMenu& menu, const QString& accion, qint64 codigo)
{
    if (!activar(menu, accion))
        return false;
    auto* lista = qobject_cast<frmBuscar*>(menu.gestorVentanas().buscar(u"frmBuscar"_s));
    if (!lista)
        return false;
    const int posicion = lista->modelo().posicion(codigo);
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

// The first run's folder picker, as the first-run window shows it, opened in a user's personal
// folder where the installation left the database folder.
bool dibujarSelector(Sesion& sesion, Capturas& capturas, const QString& personal)
{
    const QDir carpeta(personal);
    for (const char* hija : {"Descargas", "Documentos", "Escritorio", "Imágenes", "Planora", "Planora Servidor"})
        carpeta.mkpath(QString::fromUtf8(hija));
    qputenv("HOME", QFile::encodeName(personal));
    qunsetenv("PLANORA_DATOS");
    frmAyudaSeleccionBD ayuda(sesion);
    auto* imagen = ayuda.findChild<platform::ui::FolderPickerPicture*>(u"img_PantallaSeleccion"_s);
    if (!imagen)
        return false;
    QElapsedTimer espera;
    espera.start();
    while (!imagen->isComplete() && espera.elapsed() < 10000)
        QApplication::processEvents(QEventLoop::AllEvents, 50);
    return imagen->isComplete() && capturas.guardar(imagen, u"selector_carpetas"_s);
}

bool dibujar(Sesion& sesion, const QString& carpeta, const QString& personal)
{
    Capturas capturas(carpeta);
    bool bien = dibujarSelector(sesion, capturas, personal);

    // The main window: its menus and its tool bar, without the background below them.
    const std::unique_ptr<frmMenu> menu = crearVentanaPrincipal(sesion);
    menu->resize(1024, 720);
    menu->show();
    esperar();
    auto* barra = menu->findChild<QToolBar*>(u"tlb_Menu"_s);
    QMenuBar* menus = menu->menuBar();
    QRect cabecera = menus->geometry();
    int derecha = menus->mapTo(menu.get(), menus->actionGeometry(menus->actions().constLast()).topRight()).x();
    if (barra) {
        cabecera |= barra->geometry();
        const QRect ultimo = barra->actionGeometry(barra->actions().constLast());
        derecha = std::max(derecha, barra->mapTo(menu.get(), ultimo.topRight()).x());
    }
    cabecera.setRight(derecha + 12);
    cabecera.setBottom(cabecera.bottom() - Margen);
    bien = capturas.guardar(menu.get(), u"ventana_principal"_s, {cabecera}) && bien;

    // A list: its first rows, its search, its buttons and its count.
    if (activar(*menu, u"mnu_Arquitectos"_s)) {
        QMdiSubWindow* lista = ventanaActiva(*menu);
        if (lista) {
            lista->resize(980, 420);
            esperar();
        }
        bien = lista
            && capturas.guardar(
                lista, u"lista"_s,
                {recortar(zonaDe(lista, {"lvw_Resultados"}), 600, 170), zonaDe(lista, {"fra_CamposBusqueda"}),
                 zonaDe(lista, {"fra_Botonera_Mantenimiento", "fra_Botonera_Ayuda", "tlb_BotoneraExportar"}),
                 recortar(zonaDe(lista, {"sta_1"}), 300)})
            && bien;
    } else {
        bien = false;
    }

    // The record windows and the impreso whole, as they open: every box in its place, as the
    // guide's text walks through them. A window whose frame scrolls it inside a small client area
    // is drawn whole all the same.
    // An architect's record.
    if (abrirDesdeLista(*menu, u"mnu_Arquitectos"_s, 1)) {
        QWidget* ficha = GestorVentanas::ventanaDe(ventanaActiva(*menu));
        bien = ficha && capturas.guardar(ficha, u"ficha_arquitecto"_s) && bien;
    } else {
        bien = false;
    }
    cerrarVentanas(*menu);

    // A project.
    if (abrirDesdeLista(*menu, u"mnu_Proyectos"_s, 2)) {
        QWidget* proyecto = GestorVentanas::ventanaDe(ventanaActiva(*menu));
        bien = proyecto && capturas.guardar(proyecto, u"proyecto"_s) && bien;
    } else {
        bien = false;
    }
    cerrarVentanas(*menu);

    // An impreso: the presentation of documents.
    if (abrirDesdeLista(*menu, u"mnu_A2"_s, 1)) {
        QWidget* impreso = GestorVentanas::ventanaDe(ventanaActiva(*menu));
        bien = impreso && capturas.guardar(impreso, u"impreso"_s) && bien;
        if (impreso) {
            if (auto* imprimir = impreso->findChild<QToolBar*>(u"tlb_BotoneraImprimir"_s))
                imprimir->actions().constFirst()->trigger();
        }
    } else {
        bien = false;
    }
    esperar();
    // The preview: its tool bar and the top of the page.
    if (frmVisorCrystal* vista = frmVisorCrystal::abierto(sesion)) {
        vista->showNormal();
        vista->resize(760, 560);
        esperar();
        const QRect barra = zonaDe(vista, {"previewToolBar"});
        bien = capturas.guardar(vista, u"vista_preliminar"_s, {QRect(0, 0, 620, 360) | recortar(barra, 620)}) && bien;
        vista->close();
    } else {
        bien = false;
    }
    cerrarVentanas(*menu);

    // The editor: its menus, tool bars and the start of a letter.
    if (!activar(*menu, u"mnu_Editor"_s))
        return false;
    QWidget* editor = QApplication::activeWindow();
    if (auto* texto = editor ? editor->findChild<QTextEdit*>() : nullptr) {
        editor->resize(630, 420);
        texto->setHtml(QString::fromUtf8(Carta));
    }
    return editor && capturas.guardar(editor, u"editor"_s, {QRect(0, 0, 630, 340)}) && bien;
}

} // namespace

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_SCALE_FACTOR", QByteArray::number(PixelesPorPunto));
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
        return dibujar(practica.sesion(), carpeta, practica.carpetaPersonal()) ? 0 : 1;
    } catch (const platform::Error& error) {
        QTextStream(stderr) << "planora_capturas: " << error.description() << '\n';
        return 1;
    }
}
