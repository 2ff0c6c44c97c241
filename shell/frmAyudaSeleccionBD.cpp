/*
 * Guides the user through a first start to the folder of the database: three tabbed pages of
 * explanation, then, as the window closes, the folder picker itself. The constructor only builds
 * the pages; the work is in done(), which calls Form_Unload() once however the window is closed.
 * Form_Unload() checks the chosen folder, writes it with other start-up keys to the session's ini
 * file and sets the session's database folder, or ends the program when no usable folder was
 * chosen. The dialog's result comes from Form_Unload(), not from the button that closed it.
 */
#include "shell/frmAyudaSeleccionBD.h"

#include "base/carpetas.h"
#include "base/finPrograma.h"
#include "base/registroErrores.h"
#include "base/selectorCarpetas.h"
#include "base/sesion.h"
#include "platform/ui/dialogservice.h"
#include "platform/ui/folderpickerpicture.h"

#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace modFunciones;

namespace {

// The name under which Form_Unload() reports its errors.
const QString formulario = QStringLiteral("frmAyudaSeleccionBD");

// A key of "inicio.ini" that cannot be written (a program folder that may not be written) ends the
// procedure as a failure, so that the user learns why the database folder is not remembered.
void escribirClave(const FicheroIni& ini, const ClaveIni& clave, const QString& valor)
{
    // The exception leaves through Form_Unload(), which catches it, so the keys that come after
    // the failing one are not written.
    if (!ini.escribir(clave, valor))
        throw platform::Error(platform::errors::PathFileAccess,
                              QStringLiteral("No se ha podido escribir la clave '%1' de la sección [%2] en el fichero "
                                             "'%3'. Compruebe que se puede escribir en la carpeta del programa.")
                                  .arg(clave.clave, clave.seccion, ini.ruta()));
}

// Where the folder picker starts: the database folder that the installation prepared (named by
// PLANORA_DATOS), else the user's home.
QString carpetaPropuesta()
{
    // An unset variable reads as empty text, and a folder that does not exist fails isDir(); both
    // fall through to the home folder. The picture of step 2 and the real picker both ask here, so
    // they start in the same place.
    const QString preparada = qEnvironmentVariable("PLANORA_DATOS");
    if (!preparada.isEmpty() && QFileInfo(preparada).isDir())
        return preparada;
    return QDir::homePath();
}

// Makes a label that folds its text, which the long paragraphs need in a window that cannot be
// widened. Top alignment keeps the text at the start of the label when the layout gives it more
// height than it needs.
QLabel* etiqueta(const QString& nombre, const QString& texto, QWidget* padre)
{
    auto* label = new QLabel(texto, padre);
    label->setObjectName(nombre);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}

// The size of the picture of the folder picker beside the second step.
const QSize TamanoPantallaSeleccion(420, 330);

} // namespace

frmAyudaSeleccionBD::frmAyudaSeleccionBD(Sesion& sesion, QWidget* parent)
    : QDialog(parent)
    , m_sesion(sesion)
{
    construirVentana();
}

frmAyudaSeleccionBD::~frmAyudaSeleccionBD() = default;

// Makes help text number indice and keeps it in lbl_TextoAyuda. The label starts as a child of the
// dialog and moves to the page or group box whose layout takes it in. A number must be used once
// only, or the later label would replace the earlier in the array; the three pages use 0 to 16
// except 7.
QLabel* frmAyudaSeleccionBD::etiquetaAyuda(int indice, const QString& texto, bool sangrada)
{
    QLabel* label = etiqueta(QStringLiteral("lbl_TextoAyuda_%1").arg(indice), texto, this);
    // The indent of 24 pixels sets the numbered items (1ª, 2ª) apart from the paragraph that
    // introduces them.
    if (sangrada)
        label->setContentsMargins(24, 0, 0, 0);
    lbl_TextoAyuda.at(indice) = label;
    return label;
}

// Each page is built by its own method before it is handed to the tab widget, which takes it over
// as its child. The tabs can be visited in any order, and the continue button works from each of
// them, since it lies outside the tabs.
void frmAyudaSeleccionBD::construirVentana()
{
    setObjectName(QStringLiteral("frmAyudaSeleccionBD"));
    setWindowTitle(QStringLiteral("Ayuda selección de la base de datos"));
    setModal(true);

    lbl_TextoInicial = etiqueta(
        QStringLiteral("lbl_TextoInicial"),
        QStringLiteral("Se ha detectado que ésta es la primera vez que ejecuta el programa. Por ello, el programa "
                       "necesita conocer la ubicación de la base de datos con la que trabajará. En esta ayuda se le "
                       "indicará qué pasos ha de seguir para establecerla y que arranque el programa."),
        this);

    mst_2 = new QTabWidget(this);
    mst_2->setObjectName(QStringLiteral("mst_2"));
    mst_2->addTab(construirPaso1(), QStringLiteral("Paso 1"));
    mst_2->addTab(construirPaso2(), QStringLiteral("Paso 2"));
    mst_2->addTab(construirPaso3(), QStringLiteral("Paso 3"));
    mst_2->setCurrentIndex(0);

    cmd_Continuar = new QPushButton(QStringLiteral("&Continuar >>"), this);
    cmd_Continuar->setObjectName(QStringLiteral("cmd_Continuar"));
    // Enter starts the folder choice without a click on the button.
    cmd_Continuar->setDefault(true);
    connect(cmd_Continuar, &QPushButton::clicked, this, &frmAyudaSeleccionBD::cmd_Continuar_Click);

    auto* botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(cmd_Continuar);

    auto* principal = new QVBoxLayout(this);
    principal->addWidget(lbl_TextoInicial);
    // The stretch of 1 gives the spare height to the tabs, so that the opening text and the button
    // keep their own.
    principal->addWidget(mst_2, 1);
    principal->addLayout(botones);

    // A fixed window with a title bar: neither minimise nor maximise.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // The width has to hold the 420-pixel picture of step 2 beside its text, which leaves less
    // than 400 pixels for the text once margins are taken off.
    setFixedSize(820, 640);
}

// Position on the page follows the order of the addWidget() calls, not the label numbers: 0, 8, 9,
// 10 and 11 go into the frame, and 6 stands below it beside the bold heading.
QWidget* frmAyudaSeleccionBD::construirPaso1()
{
    auto* paso = new QWidget(this);
    auto* fra_1 = new QGroupBox(paso);
    fra_1->setObjectName(QStringLiteral("fra_1"));
    auto* marco = new QVBoxLayout(fra_1);
    marco->addWidget(etiquetaAyuda(0,
                                   QStringLiteral("El primer paso importante es recordar en qué ubicación "
                                                  "(directorio o ruta) instaló la parte 'Servidor' del programa. ")));
    marco->addWidget(etiquetaAyuda(
        8,
        QStringLiteral("Como puede recordar, a la hora de instalar el programa, ha tenido que realizar dos "
                       "instalaciones:")));
    marco->addWidget(etiquetaAyuda(9,
                                   QStringLiteral("1ª.- La parte 'Servidor' del programa (común a todos los puestos "
                                                  "que se instalen y utilizada por todos ellos)."),
                                   true));
    marco->addWidget(etiquetaAyuda(10, QStringLiteral("2ª.- La parte 'Puesto' del programa."), true));
    marco->addWidget(etiquetaAyuda(
        11,
        QStringLiteral("En la primera de ella tuvo que indicar una ubicación. Esta es la ruta o directorio que "
                       "deberá buscar e indicar en el siguiente paso.")));

    lbl_Numeracion.at(3) = etiqueta(QStringLiteral("lbl_Numeracion_3"), QStringLiteral("IMPORTANTE:"), paso);
    // font() gives read-only access, so a copy is made bold and set back on the label.
    QFont negrita = lbl_Numeracion.at(3)->font();
    negrita.setBold(true);
    lbl_Numeracion.at(3)->setFont(negrita);
    // etiqueta() turned folding on; without it the heading keeps its full width beside the text,
    // which takes the rest of the row through its stretch of 1.
    lbl_Numeracion.at(3)->setWordWrap(false);
    auto* importante = new QHBoxLayout;
    importante->addWidget(lbl_Numeracion.at(3), 0, Qt::AlignTop);
    importante->addWidget(
        etiquetaAyuda(6,
                      QStringLiteral("Recuerde que cuando busca la ubicación, está definiendo el directorio "
                                     "en el que se encuentra la base de datos. NO está buscando el fichero "
                                     "de la base de datos (de esta tarea se encarga el programa una vez "
                                     "que se le indica la ubicación de la misma).")),
        1);

    auto* distribucion = new QVBoxLayout(paso);
    distribucion->addWidget(fra_1);
    distribucion->addLayout(importante);
    // The stretch at the end takes the free height, so the texts stay together at the top of the
    // page.
    distribucion->addStretch();
    return paso;
}

// Shows the picker before it is opened. The picture is given the same number 1 and the same
// carpetaPropuesta() that Form_Unload() passes to cambiarRuta(); if one changes, the other must
// follow, or the user would be shown a different window from the one that opens.
QWidget* frmAyudaSeleccionBD::construirPaso2()
{
    auto* paso = new QWidget(this);
    auto* Frame1 = new QGroupBox(paso);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    auto* marco = new QVBoxLayout(Frame1);
    marco->addWidget(etiquetaAyuda(
        1,
        QStringLiteral("Se le abrirá una pantalla similar a la mostrada a la derecha de este texto. En ella deberá "
                       "ir navegando por los elementos mostrados hasta encontrar la carpeta en la que instaló la "
                       "parte 'Servidor' del programa.")));
    marco->addWidget(etiquetaAyuda(
        2,
        QStringLiteral("Vamos a ver dos ejemplos: instalación de la parte 'Servidor' en el propio equipo "
                       "(instalación local o monopuesto) y la instalación de la parte 'Servidor' en red.")));

    // A second tab widget inside the page, so that the local and the network example share the
    // same space and only one of them is seen at a time.
    mst_1 = new QTabWidget(paso);
    mst_1->setObjectName(QStringLiteral("mst_1"));
    auto* local = new QWidget(mst_1);
    auto* enLocal = new QVBoxLayout(local);
    // The run of blanks keeps the second paragraph on a line of its own.
    enLocal->addWidget(etiquetaAyuda(
        4,
        QStringLiteral("Se corresponde con la situación de que su equipo no forme parte de una red (por ejemplo "
                       "si lo ha instalado en el equipo de su casa, en su estudio no hay montada una red de "
                       "ordenadores, existe una red pero su equipo no está incluido en ella...).")
            + QString(112, QLatin1Char(' '))
            + QStringLiteral("En este caso deberá explorar las carpetas de su equipo hasta encontrar el directorio "
                             "en el que hizo la instalación de la parte 'Servidor'. Una vez encontrado, haga clic en "
                             "él y a continuación haga clic en el botón 'Seleccionar'. Por defecto se instala en la "
                             "carpeta 'Planora Servidor' de su carpeta personal, que es donde se abre la pantalla, "
                             "por lo que en el ejemplo mostrado bastaría con hacer clic en 'Planora Servidor'.")));
    enLocal->addStretch();
    auto* red = new QWidget(mst_1);
    auto* enRed = new QVBoxLayout(red);
    enRed->addWidget(etiquetaAyuda(
        3,
        QStringLiteral(
            "Se corresponde con la situación de que su equipo forme parte de una red local. En este caso no hay "
            "que explorar el contenido de su equipo, sino la carpeta compartida del equipo de la red en el que se "
            "instaló la parte 'Servidor' del programa, que ha de estar montada en su equipo (si no sabe dónde, "
            "consúltelo con quien administre la red). Desplácese hasta ella (por ejemplo, dentro de '/mnt' o de "
            "'/media', o entre los lugares de la izquierda de la pantalla). En ella deberá ver una carpeta llamada "
            "'Planora Servidor'. Haga clic en ella y a continuación haga clic en el botón 'Seleccionar'.")));
    enRed->addStretch();
    mst_1->addTab(local, QStringLiteral("Instalación local"));
    mst_1->addTab(red, QStringLiteral("Instalación en red"));

    // The picker itself, as it will open, so that the picture is always this desktop's.
    img_PantallaSeleccion = new platform::ui::FolderPickerPicture(indicacionCarpeta(1), carpetaPropuesta(),
                                                                  TamanoPantallaSeleccion, paso);
    img_PantallaSeleccion->setObjectName(QStringLiteral("img_PantallaSeleccion"));

    auto* izquierda = new QVBoxLayout;
    izquierda->addWidget(Frame1);
    izquierda->addWidget(mst_1, 1);
    auto* distribucion = new QHBoxLayout(paso);
    distribucion->addLayout(izquierda, 1);
    // The text of label 1 speaks of the window shown to its right, so the picture has to be added
    // after the column of texts.
    distribucion->addWidget(img_PantallaSeleccion, 0, Qt::AlignTop);
    return paso;
}

// The outcomes told here are those of Form_Unload(): a folder without the database and a cancelled
// choice each lead to a message and the end of the program, with no key written to the ini file. A
// change there has to be carried into these texts.
QWidget* frmAyudaSeleccionBD::construirPaso3()
{
    auto* paso = new QWidget(this);
    auto* Frame2 = new QGroupBox(paso);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    auto* marco = new QVBoxLayout(Frame2);
    marco->addWidget(etiquetaAyuda(5,
                                   QStringLiteral("Una vez seleccionada la ubicación en la que se encuentra la "
                                                  "base de datos del programa puede suceder lo siguiente:")));
    // Label 14 comes before 13 because the successful start is told first; the paragraph in label
    // 15 refers to the two cases in this order.
    marco->addWidget(etiquetaAyuda(14, QStringLiteral("1ª.- El programa arranque correctamente."), true));
    marco->addWidget(
        etiquetaAyuda(13, QStringLiteral("2ª.- Se muestre un mensaje de error y el programa no arranque."), true));
    marco->addWidget(etiquetaAyuda(
        15,
        QStringLiteral("En el primer caso se debe a que la base de datos se ha encontrado en la ubicación "
                       "proporcionada por lo que ya se puede trabajar con el programa. En el segundo caso, se "
                       "mostrará un mensaje indicando que en la ubicación seleccionada no se ha podido encontrar "
                       "la base de datos del programa, tras lo cual se cerrará el programa. Si se vuelve a "
                       "ejecutar, se mostrará de nuevo la pantalla de selección de la base de datos iniciándose "
                       "de nuevo el proceso indicado en esta ayuda.")));
    marco->addWidget(etiquetaAyuda(
        12,
        QStringLiteral("Si en el paso 2 hace clic en el botón 'Cancelar', no se establecerá la ubicación de la "
                       "base de datos del programa, por lo que se mostrará un mensaje advirtiendo de este hecho "
                       "y se cerrará el programa. Cuando lo vuelva a ejecutar, se iniciará de la misma forma que "
                       "se ha ido explicando en esta ayuda hasta que seleccione la ubicación correcta en la que "
                       "se encuentra la base de datos.")));

    auto* distribucion = new QVBoxLayout(paso);
    distribucion->addWidget(Frame2);
    distribucion->addWidget(etiquetaAyuda(16,
                                          QStringLiteral("Para iniciar el proceso de selección de la base de "
                                                         "datos, haga clic en el botón 'Continuar >>'.")));
    distribucion->addStretch();
    return paso;
}

void frmAyudaSeleccionBD::cmd_Continuar_Click()
{
    // accept() leads to done(), and it is there that the folder picker is started.
    accept();
}

// Every way of closing the window (the button, the title bar, Escape) ends here, and the folder
// choice must run exactly once.
void frmAyudaSeleccionBD::done(int resultado)
{
    // A further call, such as one made while Form_Unload() is still showing its messages, only
    // closes the dialog and does not open the picker again.
    if (m_descargada) {
        QDialog::done(resultado);
        return;
    }
    // Set before Form_Unload() runs, not after, because the picker and the messages process events
    // and the dialog could be closed again meanwhile.
    m_descargada = true;
    // The resultado of the first call is not used: Escape arrives as Rejected, yet the dialog ends
    // as Accepted when Form_Unload() answers true.
    QDialog::done(Form_Unload() ? QDialog::Accepted : QDialog::Rejected);
}

// Runs the folder choice and stores its result. False is returned on the two paths that call
// terminarPrograma(); a platform::Error is logged and shown, and the answer is then true as after
// a success.
bool frmAyudaSeleccionBD::Form_Unload()
{
    using platform::ui::Buttons;
    using platform::ui::Icon;
    const QString aviso = QStringLiteral("Aviso");
    try {
        // The help leaves the screen before the picker opens, so that the two are not seen
        // together.
        hide();
        const QString carpeta = cambiarRuta(this, 1, carpetaPropuesta());
        // Empty text means that no folder was chosen. Nothing has been written by then, so the ini
        // file stays as it was.
        if (carpeta.isEmpty()) {
            platform::ui::message(QStringLiteral("Para que el programa funcione es necesario seleccionar la "
                                                 "ubicación de la base de datos del programa"),
                                  Buttons::Ok, Icon::Exclamation, aviso);
            terminarPrograma();
            return false;
        }
        // The name is joined without a separator, so carpeta has to end in one. isFile() also
        // turns down a folder that happens to bear the database's name.
        if (!QFileInfo(carpeta + nombreBaseDatos).isFile()) {
            platform::ui::message(QStringLiteral("El directorio seleccionado no contiene la base de datos del "
                                                 "programa.\nPor favor, seleccione la ruta en la que instaló la "
                                                 "base de datos"),
                                  Buttons::Ok, Icon::Exclamation, aviso);
            terminarPrograma();
            return false;
        }

        const QString programa = carpetaPrograma();
        // The keys are written only after the folder has passed the check. inicio comes after both
        // paths, so a failure to write either of them leaves it unwritten as well.
        escribirClave(m_sesion.ini(), claveIni::rutaInstalacion, programa);
        escribirClave(m_sesion.ini(), claveIni::ruta, carpeta);
        escribirClave(m_sesion.ini(), claveIni::inicio, QStringLiteral("1"));
        // The folder is read back from the ini file, so the session works with the value as the
        // file returns it. This comes before the template keys: if one of those fails, the session
        // already has its database folder.
        m_sesion.establecerRutaBD(m_sesion.ini().leer(claveIni::ruta));

        const QString contratos = programa + QStringLiteral("Contratos/");
        // Paired by position with claveIni::plantillasContratos, so both lists need the same order
        // and this one at least as many entries. The first key, for instance, receives the program
        // folder followed by "Contratos/Nota_encargo.doc". Only the paths are stored; whether the
        // files exist is not looked at.
        const QStringList plantillas = {
            QStringLiteral("Nota_encargo.doc"),
            QStringLiteral("Tiempo_retribuido.doc"),
            QStringLiteral("Trabajos_de_edificacion.doc"),
            QStringLiteral("Trabajos_de_urbanismo.doc"),
            QStringLiteral("Trabajos_especiales.doc"),
        };
        for (std::size_t i = 0; i < claveIni::plantillasContratos.size(); ++i)
            escribirClave(m_sesion.ini(), claveIni::plantillasContratos.at(i), contratos + plantillas.at(qsizetype(i)));
    } catch (const platform::Error& error) {
        // Reached from any step above that throws platform::Error. Keys already written stay in
        // the file, since nothing here takes them back.
        registrarError(error, nombrePrograma, formulario, QStringLiteral("Form_Unload"), int(error.where().line()),
                       true);
    }
    return true;
}
