/*
 * Shows the contract types in a tree and the documents of the selected type in a list, from which
 * they are created, opened, edited or deleted. Mouse events on both viewports arrive in
 * eventFilter, which calls the click handlers; tre_1_DblClick alone fills the list, and every
 * reload comes back to it. Actions on a document check the selection first and then read its row
 * afresh through documentoActual. The document dialog receives refrescarContratos as its callback,
 * so a save rebuilds this window on the saved type.
 */
#include "contracts/frmContratos.h"

#include "base/borradoSinPerdidas.h"
#include "base/busquedas.h"
#include "base/fallosBaseDatosLectura.h"
#include "base/gestorVentanas.h"
#include "base/procedimiento.h"
#include "base/sesion.h"
#include "contracts/datosContratos.h"
#include "contracts/documentosContrato.h"
#include "contracts/frmAddModContrato.h"
#include "platform/ui/dialogservice.h"
#include "resources/imagenes.h"

#include <QApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIcon>
#include <QMouseEvent>
#include <QPushButton>
#include <QStandardItemModel>
#include <QStyle>
#include <QTreeView>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <functional>

using procedimiento::aviso;
using procedimiento::informacion;

namespace {

const QString Formulario = QStringLiteral("frmContratos");
const QString NoHayDocumentos = QStringLiteral("No hay documentos en la lista");
const QString SeleccioneDocumento = QStringLiteral("Por favor, seleccione un documento en la lista");
const QString NoEncontrado = QStringLiteral("No se ha podido encontrar el documento seleccionado en la base de datos");
// Holds the type's key on each tree node, from where claveSeleccionada and reconstruirArbol read
// it.
constexpr int RolTipo = Qt::UserRole;
// VB's "key is not unique in the collection", raised by a tree that already holds a type node.
constexpr qint32 ClaveRepetida = 35602;

QIcon icono(QStyle::StandardPixmap imagen)
{
    return QApplication::style()->standardIcon(imagen);
}

// Rebuilds the contracts window on the type tipo after the document dialog `desde` saved; a window the
// user closed while the dialog stayed open opens again.
void refrescarContratos(QWidget* desde, const QString& tipo)
{
    // The cast gives null both when no window was found and when the one found is of another
    // class; either way the window manager is asked for one.
    auto* ventana = qobject_cast<frmContratos*>(procedimiento::buscarVentana(desde, QStringLiteral("frmContratos")));
    if (!ventana) {
        GestorVentanas* gestor = GestorVentanas::de(desde);
        if (!gestor)
            return;
        ventana = gestor->abrirOActivar<frmContratos>(QStringLiteral("frmContratos"));
        if (!ventana)
            return;
    }
    // Needed for a window just opened as well, since its own load fills the tree but selects no
    // type.
    ventana->reconstruirArbol(tipo);
}

// Opens the document dialog afresh for the type tipo, as a child window beside this one: a dialog
// still open from an earlier use is closed first, so its template list always fits the type.
frmAddModContrato* abrirDialogo(Sesion& sesion, QWidget* desde, const QString& tipo,
                                const std::function<void(frmAddModContrato&)>& preparar)
{
    procedimiento::cerrarVentana(procedimiento::buscarVentana(desde, QStringLiteral("frmAddModContrato")));
    auto dialogo = std::make_unique<frmAddModContrato>(sesion, tipo, refrescarContratos);
    // Runs before the dialog is shown, so its mode, caption and contents are settled by the time
    // the user sees it. Should it throw, the unique_ptr still owns the dialog and deletes it.
    preparar(*dialogo);
    return static_cast<frmAddModContrato*>(procedimiento::mostrarVentanaHija(desde, std::move(dialogo)));
}

} // namespace

frmContratos::frmContratos(Sesion& sesion, QWidget* parent)
    : QWidget(parent)
    , m_sesion(sesion)
{
    setObjectName(Formulario);
    construirVentana();
    // Has to follow construirVentana, whose tree and buttons it uses.
    Form_Load();
}

frmContratos::~frmContratos() = default;

void frmContratos::construirVentana()
{
    setWindowTitle(QStringLiteral("Contratos"));
    QFont fuente(QStringLiteral("Arial"));
    fuente.setPointSizeF(8.25);

    fra_1 = procedimiento::nuevo<QGroupBox>(this, QStringLiteral("fra_1"));
    tre_1 = procedimiento::nuevo<QTreeWidget>(fra_1, QStringLiteral("tre_1"));
    tre_1->setFont(fuente);
    tre_1->setHeaderHidden(true);
    tre_1->setRootIsDecorated(false);
    tre_1->setExpandsOnDoubleClick(false);
    tre_1->setFixedWidth(217);

    m_documentos = new QStandardItemModel(0, 4, this);
    // The order of these headings is the order in which tre_1_DblClick builds each row;
    // claveDocumento relies on the key being in column 0.
    m_documentos->setHorizontalHeaderLabels({QStringLiteral("Clave"), QStringLiteral("Nombre"),
                                             QStringLiteral("Ubicación"), QStringLiteral("Plantilla empleada")});
    lvw_Documentos = procedimiento::nuevo<QTreeView>(fra_1, QStringLiteral("lvw_Documentos"));
    lvw_Documentos->setFont(fuente);
    lvw_Documentos->setModel(m_documentos);
    lvw_Documentos->setRootIsDecorated(false);
    lvw_Documentos->setItemsExpandable(false);
    lvw_Documentos->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lvw_Documentos->setSelectionMode(QAbstractItemView::SingleSelection);
    lvw_Documentos->setSelectionBehavior(QAbstractItemView::SelectRows);
    lvw_Documentos->setToolTip(QStringLiteral("Doble clic para abrir el documento"));
    lvw_Documentos->header()->setStretchLastSection(false);
    // The three visible columns add up to 200 + 351 + 267 = 818 pixels, more than the 787 given
    // for the whole window, so a list with rows needs its horizontal bar.
    const int anchos[4] = {19, 200, 351, 267};
    for (int columna = 0; columna < 4; ++columna)
        lvw_Documentos->setColumnWidth(columna, anchos[columna]);
    // The key column is as good as hidden by design: hidden, it shows no heading cut to "Cla".
    lvw_Documentos->setColumnHidden(0, true);
    // The columns are wider than the list: an empty list has nothing to scroll to, and shows no bar.
    const auto barraSiHayFilas = [this] {
        lvw_Documentos->setHorizontalScrollBarPolicy(m_documentos->rowCount() > 0 ? Qt::ScrollBarAsNeeded
                                                                                  : Qt::ScrollBarAlwaysOff);
    };
    // The signals below report changes only, so the empty list at the start needs a call of its
    // own.
    barraSiHayFilas();
    connect(m_documentos, &QAbstractItemModel::rowsInserted, this, barraSiHayFilas);
    connect(m_documentos, &QAbstractItemModel::rowsRemoved, this, barraSiHayFilas);
    connect(m_documentos, &QAbstractItemModel::modelReset, this, barraSiHayFilas);

    auto* marco = new QHBoxLayout(fra_1);
    marco->addWidget(tre_1);
    marco->addWidget(lvw_Documentos, 1);

    QFont fuenteBotones(QStringLiteral("Arial"), 9);
    const auto boton = [this, &fuenteBotones](const QString& nombre, const QString& texto) {
        auto* control = procedimiento::nuevo<QPushButton>(this, nombre);
        control->setText(texto);
        control->setFont(fuenteBotones);
        control->setFixedSize(81, 25);
        return control;
    };
    cmd_Nuevo = boton(QStringLiteral("cmd_Nuevo"), QStringLiteral("&Nuevo"));
    cmd_Abrir = boton(QStringLiteral("cmd_Abrir"), QStringLiteral("&Abrir"));
    cmd_Editar = boton(QStringLiteral("cmd_Editar"), QStringLiteral("&Editar"));
    cmd_Borrar = boton(QStringLiteral("cmd_Borrar"), QStringLiteral("&Borrar"));
    auto* botones = new QHBoxLayout;
    botones->addWidget(cmd_Nuevo);
    botones->addStretch();
    botones->addWidget(cmd_Abrir);
    botones->addWidget(cmd_Editar);
    botones->addWidget(cmd_Borrar);

    auto* principal = new QVBoxLayout(this);
    principal->addWidget(fra_1, 1);
    principal->addLayout(botones);
    procedimiento::fijarMarco(*this, procedimiento::Marco::SinMaximizar, QSize(787, 287));

    // Clicks anywhere in the tree or the list count, also on the part that holds no entry.
    tre_1->viewport()->installEventFilter(this);
    lvw_Documentos->viewport()->installEventFilter(this);
    // Tied to the selection and not to the click, so the folder icons are also right when
    // reconstruirArbol selects a node from code.
    connect(tre_1, &QTreeWidget::itemSelectionChanged, this, &frmContratos::marcarNodoSeleccionado);
    connect(cmd_Nuevo, &QPushButton::clicked, this, &frmContratos::cmd_Nuevo_Click);
    connect(cmd_Abrir, &QPushButton::clicked, this, &frmContratos::cmd_Abrir_Click);
    connect(cmd_Editar, &QPushButton::clicked, this, &frmContratos::cmd_Editar_Click);
    connect(cmd_Borrar, &QPushButton::clicked, this, &frmContratos::cmd_Borrar_Click);
}

void frmContratos::Form_Load()
{
    procedimiento::ejecutar(Formulario, QStringLiteral("Form_Load"), [this] {
        setWindowIcon(QIcon(imagenes::iconoPrograma));
        // Nothing is selected yet, so all four buttons start disabled; choosing a type enables the
        // one for a new document.
        habilitarBotones(false, false);
        cargarArbol();
    });
}

bool frmContratos::eventFilter(QObject* vigilado, QEvent* evento)
{
    const bool enArbol = vigilado == tre_1->viewport();
    const bool enLista = vigilado == lvw_Documentos->viewport();
    if (!enArbol && !enLista)
        return QWidget::eventFilter(vigilado, evento);
    // Each view has its own flag, so a double click in the tree does not swallow a later click in
    // the list.
    bool& trasDobleClic = enArbol ? m_trasDobleClicArbol : m_trasDobleClicLista;
    switch (evento->type()) {
    case QEvent::MouseButtonPress:
        // A press below the last row leaves no row selected; the current row stays.
        if (enLista && !lvw_Documentos->indexAt(static_cast<QMouseEvent*>(evento)->position().toPoint()).isValid())
            lvw_Documentos->selectionModel()->clearSelection();
        break;
    case QEvent::MouseButtonDblClick:
        trasDobleClic = true;
        if (enArbol)
            tre_1_DblClick();
        else
            lvw_Documentos_DblClick();
        // The view does not get to see the double click, so its own handling of it does not run on
        // top of ours.
        return true;
    case QEvent::MouseButtonRelease:
        // A click counts on release: by then the view has dealt with the press, and the handlers
        // read the new selection.
        if (static_cast<QMouseEvent*>(evento)->button() != Qt::LeftButton)
            break;
        // Qt sends press, release, double click, release. The first release runs the click
        // handler, the double click sets the flag, and the second release only clears it;
        // otherwise the click handler would run once more after the double click.
        if (trasDobleClic) {
            trasDobleClic = false;
            break;
        }
        if (enArbol)
            tre_1_Click();
        else
            lvw_Documentos_Click();
        break;
    default:
        break;
    }
    return QWidget::eventFilter(vigilado, evento);
}

void frmContratos::cargarArbol()
{
    procedimiento::ejecutar(Formulario, QStringLiteral("cargarArbol"), [this] {
        for (const TipoContrato& tipo : datosContratos::tipos()) {
            // Nothing is cleared here, so a second call on a filled tree ends in the error below.
            // reconstruirArbol empties the tree first.
            for (int i = 0; i < tre_1->topLevelItemCount(); ++i) {
                if (tre_1->topLevelItem(i)->data(0, RolTipo).toString() == tipo.clave)
                    throw platform::Error(ClaveRepetida, QStringLiteral("La clave no es única en la colección"));
            }
            // Passing the tree as parent appends the node and gives the tree its ownership.
            auto* nodo = new QTreeWidgetItem(tre_1, {tipo.nombre});
            nodo->setData(0, RolTipo, tipo.clave);
            nodo->setIcon(0, icono(QStyle::SP_DirClosedIcon));
        }
    });
}

void frmContratos::tre_1_Click()
{
    // One click does the same as two. This is also the way other methods reload the list for the
    // selected type.
    tre_1_DblClick();
}

void frmContratos::tre_1_DblClick()
{
    procedimiento::ejecutar(Formulario, QStringLiteral("tre_1_DblClick"), [this] {
        const QString clave = claveSeleccionada();
        // A click on the tree while no type is selected has nothing to show.
        if (clave.isEmpty())
            return;
        // After the fill no document is selected, so the three document buttons go off while the
        // one for a new document comes on.
        habilitarBotones(true, false);
        const TipoContrato* tipo = datosContratos::tipo(clave);
        // The rows of another type go at once: a list that could not be read stays empty after its
        // message, and never shows documents of the type clicked before.
        m_documentos->removeRows(0, m_documentos->rowCount());
        if (!tipo)
            return;
        QList<Contrato> documentos;
        // The result is assigned inside the action, so a repeated attempt replaces it as a whole.
        // When the reading is given up, the list remains empty from the removal above.
        if (!fallosBaseDatos::leerConReintento(this, Formulario, QStringLiteral("tre_1_DblClick"), [&] {
                documentos = m_sesion.conConexion([&](platform::db::Connection& conexion) {
                    return datosContratos::documentosDeTipo(conexion, tipo->numero);
                });
            }))
            return;
        for (const Contrato& documento : documentos) {
            // Fields the database holds no value for become empty cells. The model takes ownership
            // of the items when the row is appended.
            QList<QStandardItem*> fila = {
                new QStandardItem(icono(QStyle::SP_FileIcon), QString::number(documento.clave)),
                new QStandardItem(documento.nombre.value_or(QString())),
                new QStandardItem(documento.rutaDocumento.value_or(QString())),
                new QStandardItem(documento.plantillaEmpleada.value_or(QString())),
            };
            // The key goes in with a letter in front, such as "K42" for row 42, and claveDocumento
            // cuts exactly one character off again.
            fila.first()->setData(QStringLiteral("K") + QString::number(documento.clave), modFunciones::RolClave);
            m_documentos->appendRow(fila);
        }
        // The first row is the current one, not yet selected.
        if (m_documentos->rowCount() > 0)
            lvw_Documentos->selectionModel()->setCurrentIndex(m_documentos->index(0, 0), QItemSelectionModel::NoUpdate);
    });
}

void frmContratos::reconstruirArbol(const QString& clave)
{
    // Deletes every node, so callers pass the key as text of its own and not as something read
    // from a node afterwards.
    tre_1->clear();
    cargarArbol();
    for (int i = 0; i < tre_1->topLevelItemCount(); ++i) {
        QTreeWidgetItem* nodo = tre_1->topLevelItem(i);
        if (nodo->data(0, RolTipo).toString() == clave)
            tre_1->setCurrentItem(nodo);
    }
    // The list always shows the documents of the type that stands selected.
    tre_1_Click();
}

void frmContratos::lvw_Documentos_Click()
{
    procedimiento::ejecutar(Formulario, QStringLiteral("lvw_Documentos_Click"), [this] {
        // Either outcome disables the button for a new document, which comes back when
        // tre_1_DblClick runs again.
        if (comprobarDocumentoSeleccionado(SeleccioneDocumento))
            habilitarBotones(false, true);
        else
            habilitarBotones(false, false);
    });
}

void frmContratos::lvw_Documentos_DblClick()
{
    // Stays false if the check fails or raises an error, so nothing is opened then.
    bool abrir = false;
    procedimiento::ejecutar(Formulario, QStringLiteral("lvw_Documentos_DblClick"), [this, &abrir] {
        abrir = comprobarDocumentoSeleccionado(QStringLiteral("Por favor, seleccione un documento para abrir"));
    });
    // Called outside ejecutar because cmd_Abrir_Click has its own, under its own name; the two are
    // not nested.
    if (abrir)
        cmd_Abrir_Click();
}

void frmContratos::cmd_Nuevo_Click()
{
    procedimiento::ejecutar(Formulario, QStringLiteral("cmd_Nuevo_Click"), [this] {
        // The key is read at this moment and stays fixed in the dialog, even if another type is
        // selected here while it is open.
        abrirDialogo(m_sesion, this, claveSeleccionada(), [](frmAddModContrato& dialogo) { dialogo.prepararAlta(); });
    });
}

void frmContratos::cmd_Abrir_Click()
{
    procedimiento::ejecutar(Formulario, QStringLiteral("cmd_Abrir_Click"), [this] {
        // After a message of its own or a success the list is reloaded; after a refusal of the
        // desktop it stays as it was.
        if (abrirDocumentoActual())
            tre_1_Click();
    });
}

bool frmContratos::abrirDocumentoActual()
{
    // The result says whether the list is to be reloaded, not whether a document was opened. A
    // missing selection, row or file has already had its message and gives true; only a refusal
    // from abrirDocumento gives false.
    if (!comprobarDocumentoSeleccionado(SeleccioneDocumento))
        return true;
    const std::optional<Contrato> documento = documentoActual(QStringLiteral("cmd_Abrir_Click"));
    if (!documento)
        return true;
    // The path is dereferenced without a test because documentoActual returns no record that lacks
    // one.
    if (!contratos::existeFichero(*documento->rutaDocumento)) {
        aviso(QStringLiteral("No se ha podido encontrar el fichero asociado al documento que está abriendo"), this);
        return true;
    }
    return contratos::abrirDocumento(this, *documento->rutaDocumento, Formulario, QStringLiteral("cmd_Abrir_Click"));
}

void frmContratos::cmd_Editar_Click()
{
    procedimiento::ejecutar(Formulario, QStringLiteral("cmd_Editar_Click"), [this] {
        if (!comprobarDocumentoSeleccionado(SeleccioneDocumento))
            return;
        // A record that cannot be read opens no dialog; one that can is read again by the dialog's
        // load, which gives the dialog up when that fails.
        const std::optional<Contrato> documento = documentoActual(QStringLiteral("cmd_Editar_Click"));
        if (!documento)
            return;
        QString ruta = *documento->rutaDocumento;
        if (!contratos::existeFichero(ruta)) {
            aviso(QStringLiteral("No se ha podido encontrar el fichero asociado al documento que se está "
                                 "editando.\nDeberá establecerlo a continuación desde la pantalla de edición"),
                  this);
            // With the path empty, the dialog's validation insists on a file before it saves, so
            // the lost path is not written back.
            ruta.clear();
        }
        abrirDialogo(m_sesion, this, claveSeleccionada(),
                     [&](frmAddModContrato& dialogo) { dialogo.prepararModificacion(*documento, ruta); });
    });
}

void frmContratos::cmd_Borrar_Click()
{
    procedimiento::ejecutar(Formulario, QStringLiteral("cmd_Borrar_Click"), [this] {
        if (!comprobarDocumentoSeleccionado(SeleccioneDocumento))
            return;
        // Asked before the row is read, so a refusal costs no database access.
        if (!procedimiento::pregunta(QStringLiteral("¿Realmente desea borrar del programa la referencia al "
                                                    "documento seleccionado?\n\nNOTA: El fichero físico NO será "
                                                    "eliminado de su ordenador"),
                                     this))
            return;
        const std::optional<Contrato> documento = documentoActual(QStringLiteral("cmd_Borrar_Click"));
        if (!documento)
            return;
        // A database that cannot be written now deletes nothing, said plainly; the list stays.
        bool eliminado = false;
        // When the deletion could not be carried out, the method ends here without touching the
        // tree or the list. Once it has run, eliminado tells whether a row was really there.
        if (!fallosBaseDatos::sinBorrarNada(this, Formulario, QStringLiteral("cmd_Borrar_Click"), [&] {
                eliminado = m_sesion.conConexion([&](platform::db::Connection& conexion) {
                    return datosContratos::eliminar(conexion, documento->clave);
                });
            }))
            return;
        // Another workstation deleted it between the reading and the deletion.
        if (eliminado)
            informacion(QStringLiteral("Referencia al documento eliminada correctamente de la base de datos"), this);
        else
            aviso(NoEncontrado, this);
        // Done in both cases, since a row deleted elsewhere has to leave the list too. The key is
        // taken from the tree before reconstruirArbol clears it.
        reconstruirArbol(claveSeleccionada());
    });
}

std::optional<Contrato> frmContratos::documentoActual(const QString& nombreProcedimiento)
{
    std::optional<Contrato> documento;
    // Taken once before the reading, so every attempt looks for the same row. The caller's
    // procedure name is passed along for the failure to be reported under.
    const qint64 clave = claveDocumento();
    if (!fallosBaseDatos::leerConReintento(this, Formulario, nombreProcedimiento, [&] {
            documento = m_sesion.conConexion(
                [clave](platform::db::Connection& conexion) { return datosContratos::buscar(conexion, clave); });
        }))
        return std::nullopt;
    if (!documento) {
        aviso(NoEncontrado, this);
    } else if (!documento->rutaDocumento) {
        aviso(QStringLiteral("No se tiene definida la ruta al documento seleccionado"), this);
        documento.reset();
    }
    return documento;
}

QString frmContratos::claveSeleccionada() const
{
    const QList<QTreeWidgetItem*> seleccion = tre_1->selectedItems();
    // Empty text stands for no selection, and tre_1_DblClick does nothing when it gets that.
    return seleccion.isEmpty() ? QString() : seleccion.first()->data(0, RolTipo).toString();
}

bool frmContratos::comprobarDocumentoSeleccionado(const QString& sinSeleccion)
{
    if (m_documentos->rowCount() == 0) {
        informacion(NoHayDocumentos, this);
        return false;
    }
    const QModelIndex actual = lvw_Documentos->currentIndex();
    // Current and selected are not the same here: after a fill row 0 is current but unselected,
    // and a press below the last row clears the selection while the current row stays. Without the
    // second test, actions would fall on a document the user never picked.
    if (!actual.isValid() || !lvw_Documentos->selectionModel()->isRowSelected(actual.row(), QModelIndex())) {
        aviso(sinSeleccion, this);
        return false;
    }
    return true;
}

qint64 frmContratos::claveDocumento() const
{
    // Goes to column 0 of the current row whichever cell was clicked. "K42" loses its first
    // character and gives 42; without a current row the text is empty and the result is 0, so
    // callers check the selection first.
    const QModelIndex actual = m_documentos->index(lvw_Documentos->currentIndex().row(), 0);
    return actual.data(modFunciones::RolClave).toString().mid(1).toLongLong();
}

void frmContratos::habilitarBotones(bool nuevo, bool resto)
{
    // The calls in this class never enable both groups at once: a chosen type enables the new
    // document, a chosen document enables the other three.
    cmd_Nuevo->setEnabled(nuevo);
    cmd_Abrir->setEnabled(resto);
    cmd_Editar->setEnabled(resto);
    cmd_Borrar->setEnabled(resto);
}

void frmContratos::marcarNodoSeleccionado()
{
    for (int i = 0; i < tre_1->topLevelItemCount(); ++i) {
        QTreeWidgetItem* nodo = tre_1->topLevelItem(i);
        // Every node is set again, which closes the folder selected before without having to
        // remember which one it was.
        nodo->setIcon(0, icono(nodo->isSelected() ? QStyle::SP_DirOpenIcon : QStyle::SP_DirClosedIcon));
    }
}
