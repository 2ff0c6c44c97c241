/*
 * Builds the widgets a list window is made of: the search bar, the results view and the export
 * tool bar. Loading the search fields stores each one's comparison type and admitted keys in its
 * combo item; choosing a field enables the value box, leaving the field list sets or drops the
 * date mask, and the event filter then screens each key typed. Enter or the button only emits
 * busquedaPedida, and the receiver reads campoElegido and valor to run the search.
 */
#include "lists/controlesLista.h"

#include "lists/iconosListas.h"
#include "lists/modeloLista.h"
#include "lists/salidasListados.h"
#include "platform/ui/keyfilter.h"
#include "platform/ui/maskeddateedit.h"
#include "platform/ui/measuringdelegate.h"

#include <QAction>
#include <QComboBox>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QToolBar>
#include <QTreeView>

#include <optional>

namespace {

// Each 9 takes a digit and an unfilled place shows as "_", which the LIKE pattern of a date search
// reads as any one character: "15/03/____" finds 15 March of every year.
const QString MascaraFecha = QStringLiteral("99/99/9999;_");

// Returns the pointer it was given, so that a widget can be created, named and stored in one
// expression; ownership stays with the widget's parent.
template<typename Control> Control* nombrar(Control* control, const char* nombre)
{
    control->setObjectName(QString::fromLatin1(nombre));
    return control;
}

using consultaListas::TeclasCampo;
using consultaListas::TipoCampo;

// What each item of the field list carries besides its text.
constexpr int RolTipo = Qt::UserRole;
constexpr int RolTeclas = Qt::UserRole + 1;

// The filter of the value box for the keys a field takes; none where every key goes.
std::optional<platform::ui::KeyFilter::Options> filtroTeclas(TeclasCampo teclas)
{
    using platform::ui::KeyFilter;
    switch (teclas) {
    case TeclasCampo::Todas:
        break;
    case TeclasCampo::Digitos:
        return KeyFilter::Options(KeyFilter::DigitsOnly);
    case TeclasCampo::DigitosYGuion:
        return KeyFilter::Options(KeyFilter::Minus);
    case TeclasCampo::LetrasDigitosYGuion:
        return KeyFilter::Letters | KeyFilter::Minus;
    }
    return std::nullopt;
}

} // namespace

BarraBusqueda::BarraBusqueda(QWidget* parent)
    : QFrame(parent)
{
    setObjectName(QStringLiteral("fra_CamposBusqueda"));
    setFrameShape(QFrame::NoFrame);
    lbl_Titulo1 = nombrar(new QLabel(QStringLiteral("Buscar por"), this), "lbl_Titulo1");
    cbo_CampoBusqueda = nombrar(new QComboBox(this), "cbo_CampoBusqueda");
    cbo_CampoBusqueda->setEditable(false);
    cbo_CampoBusqueda->setMinimumContentsLength(22);
    lbl_Titulo2 = nombrar(new QLabel(QStringLiteral("Valor"), this), "lbl_Titulo2");
    msk_ValorBusqueda = nombrar(new QLineEdit(this), "msk_ValorBusqueda");
    platform::ui::takeDatesAsEntered(msk_ValorBusqueda);
    tlb_BotoneraBuscar = nombrar(new QToolBar(this), "tlb_BotoneraBuscar");
    QAction* buscar = tlb_BotoneraBuscar->addAction(iconosListas::buscar(), QStringLiteral("Buscar"));
    buscar->setObjectName(QStringLiteral("tlb_BotoneraBuscar_1"));
    buscar->setToolTip(QStringLiteral("Buscar"));

    auto* fila = new QHBoxLayout(this);
    fila->setContentsMargins(0, 0, 0, 0);
    fila->addWidget(lbl_Titulo1);
    fila->addWidget(cbo_CampoBusqueda);
    fila->addWidget(lbl_Titulo2);
    fila->addWidget(msk_ValorBusqueda, 1);
    fila->addWidget(tlb_BotoneraBuscar);

    connect(buscar, &QAction::triggered, this, &BarraBusqueda::busquedaPedida);
    connect(cbo_CampoBusqueda, &QComboBox::currentIndexChanged, this, &BarraBusqueda::campoCambiado);
    cbo_CampoBusqueda->installEventFilter(this);
    msk_ValorBusqueda->installEventFilter(this);
    // No index change has been signalled yet, so the value box is disabled by hand; -1 does this
    // without emitting campoQuitado, which index 0 would do.
    campoCambiado(-1);
}

void BarraBusqueda::establecerTipoLista(TipoLista tipoLista)
{
    m_tipoLista = tipoLista;
}

void BarraBusqueda::cargarCampos(const QList<consultaListas::CampoBusqueda>& campos)
{
    {
        // Adding the first item to an empty combo box selects it, and the signal for index 0 would
        // clear the bar and emit campoQuitado during loading. The block hides that, which is why
        // campoCambiado is called by hand afterwards.
        const QSignalBlocker bloqueo(cbo_CampoBusqueda);
        cbo_CampoBusqueda->clear();
        // The blank entry takes position 0, so combo index n stands for campos.at(n - 1), the
        // numbering construirConsulta expects. It carries no role data, and the readers of RolTipo
        // and RolTeclas must accept an invalid QVariant.
        cbo_CampoBusqueda->addItem(QString());
        for (const consultaListas::CampoBusqueda& campo : campos) {
            cbo_CampoBusqueda->addItem(campo.texto);
            const int item = cbo_CampoBusqueda->count() - 1;
            cbo_CampoBusqueda->setItemData(item, QVariant::fromValue(campo.tipo), RolTipo);
            cbo_CampoBusqueda->setItemData(item, QVariant::fromValue(campo.teclas), RolTeclas);
        }
        cbo_CampoBusqueda->setCurrentIndex(-1);
    }
    campoCambiado(-1);
}

int BarraBusqueda::campoElegido() const
{
    return cbo_CampoBusqueda->currentIndex();
}

QString BarraBusqueda::valor() const
{
    // With a mask set, text() would drop the unfilled places: "1_/03/2024" would become
    // "1/03/2024" and match days 01, 11, 21 and 31 instead of 10 to 19.
    return msk_ValorBusqueda->displayText();
}

// Index -1 (nothing chosen) and 0 (blank entry) need no value, since such a search takes every row
// of the list type.
bool BarraBusqueda::faltaValor() const
{
    return campoElegido() > 0 && valor().trimmed().isEmpty();
}

void BarraBusqueda::limpiar()
{
    cbo_CampoBusqueda->setCurrentIndex(-1);
    // The mask goes before the text: clearing under a mask would leave its blanks and slashes in
    // displayText. Callers emit campoQuitado themselves.
    msk_ValorBusqueda->setInputMask(QString());
    msk_ValorBusqueda->clear();
}

void BarraBusqueda::campoCambiado(int indice)
{
    const bool conCampo = indice > 0;
    lbl_Titulo2->setEnabled(conCampo);
    msk_ValorBusqueda->setEnabled(conCampo);
    if (indice == 0) {
        // Moves the selection from 0 to -1, which re-enters this method once with -1 and goes no
        // deeper. The signal follows, so its receivers find the bar already empty.
        limpiar();
        emit campoQuitado();
    }
}

void BarraBusqueda::campoAbandonado()
{
    // In the other list types the typed value survives a change of field and no mask is ever set.
    if (m_tipoLista != TipoLista::Proyectos)
        return;
    // The date fields are typed into the date mask; any other field drops mask and value.
    const QVariant tipo = cbo_CampoBusqueda->currentData(RolTipo);
    if (tipo.isValid() && tipo.value<TipoCampo>() == TipoCampo::Fecha) {
        msk_ValorBusqueda->setInputMask(MascaraFecha);
    } else {
        msk_ValorBusqueda->setInputMask(QString());
        msk_ValorBusqueda->clear();
    }
}

bool BarraBusqueda::teclaAdmitida(const QString& texto) const
{
    const QVariant teclas = cbo_CampoBusqueda->currentData(RolTeclas);
    const std::optional<platform::ui::KeyFilter::Options> filtro
        = teclas.isValid() ? filtroTeclas(teclas.value<TeclasCampo>()) : std::nullopt;
    // Keys that produce no text, such as the arrows, pass even when the field restricts its
    // characters.
    if (!filtro || texto.isEmpty())
        return true;
    return platform::ui::KeyFilter::filterKeyCode(texto.at(0).unicode(), *filtro) != 0;
}

bool BarraBusqueda::eventFilter(QObject* objeto, QEvent* evento)
{
    if (objeto == cbo_CampoBusqueda) {
        if (evento->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(evento)->key() == Qt::Key_Delete) {
            limpiar();
            // limpiar leaves the index at -1, which campoCambiado does not announce, so the
            // removal is signalled here.
            emit campoQuitado();
            return true;
        }
        // Opening the drop-down list is no leaving of the field list.
        if (evento->type() == QEvent::FocusOut && static_cast<QFocusEvent*>(evento)->reason() != Qt::PopupFocusReason)
            campoAbandonado();
    } else if (objeto == msk_ValorBusqueda && evento->type() == QEvent::KeyPress) {
        const auto* tecla = static_cast<QKeyEvent*>(evento);
        if (tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter) {
            emit busquedaPedida();
            // Consuming the key keeps Enter from travelling on to the window, where it could press
            // a dialog's default button.
            return true;
        }
        if (!teclaAdmitida(tecla->text()))
            return true;
    }
    return QFrame::eventFilter(objeto, evento);
}

// The view belongs to parent, but setModel takes no ownership of modelo, whose lifetime stays with
// whoever made it.
QTreeView* crearVistaResultados(QWidget* parent, ModeloLista* modelo)
{
    auto* vista = nombrar(new QTreeView(parent), "lvw_Resultados");
    vista->setModel(modelo);
    vista->setRootIsDecorated(false);
    vista->setItemsExpandable(false);
    // One row height for every row keeps scrolling through 100,000 rows cheap.
    vista->setUniformRowHeights(true);
    // Widening the columns after a search measures each distinct text once.
    vista->setItemDelegate(new platform::ui::MeasuringDelegate(vista));
    vista->setAllColumnsShowFocus(true);
    vista->setSelectionBehavior(QAbstractItemView::SelectRows);
    vista->setSelectionMode(QAbstractItemView::SingleSelection);
    vista->setEditTriggers(QAbstractItemView::NoEditTriggers);
    QHeaderView* encabezado = vista->header();
    encabezado->setSectionsClickable(true);
    // Fixed sections keep the columns on screen in the order of the model's columns.
    encabezado->setSectionsMovable(false);
    encabezado->setStretchLastSection(false);
    encabezado->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return vista;
}

QToolBar* crearBotoneraExportar(QWidget* parent,
                                const std::function<void(salidasListados::BotonExportar boton)>& pulsado)
{
    auto* barra = nombrar(new QToolBar(parent), "tlb_BotoneraExportar");
    const char* textos[] = {"Ver listado", "Exportar a Excel", "Exportar a PDF", "Impreso en blanco"};
    for (const salidasListados::BotonExportar boton : salidasListados::BotonesExportar) {
        const int posicion = int(boton);
        // Button values are positions counted from 1, so each value in BotonesExportar must lie
        // between 1 and 4 and follow the order of textos; position 2 reads textos[1], "Exportar a
        // Excel".
        const char* texto = textos[posicion - 1];
        QAction* accion = barra->addAction(iconosListas::exportar(posicion), QString::fromUtf8(texto));
        accion->setObjectName(QStringLiteral("tlb_BotoneraExportar_%1").arg(posicion));
        accion->setToolTip(QString::fromUtf8(texto));
        // pulsado is captured by copy because the reference may end with this call while the
        // actions live on. It must hold a callable, as an empty std::function throws when invoked.
        QObject::connect(accion, &QAction::triggered, barra, [pulsado, boton] { pulsado(boton); });
    }
    return barra;
}
