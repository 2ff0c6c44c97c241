/*
 * Builds the project window, loads a project into it, checks its data and saves it. Every box is
 * tied to a field of m_registro through vinculos(), while the architects live in a tab object that
 * loads, checks and writes its own share. Loading fills the record first and then shows it.
 * Pickers write a person's code into the record and the name into a box. References whose person
 * can no longer be read are held in m_registro.guardados until the user picks or clears. Saving
 * validates nothing itself, so validarDatos has to come before guardarRegistro.
 */
#include "projects/frmProyecto.h"

#include "base/ayudaFecha.h"
#include "base/cajasTexto.h"
#include "base/comprobaciones.h"
#include "base/formatoNumeros.h"
#include "base/gestorVentanas.h"
#include "base/procedimiento.h"
#include "base/propietariosRegistros.h"
#include "base/sesion.h"
#include "lists/frmBuscarSeleccionar.h"
#include "people/datosProfesionales.h"
#include "people/datosSeleccion.h"
#include "people/existenciaRegistros.h"
#include "platform/core/error.h"
#include "platform/db/connection.h"
#include "platform/ui/maskeddateedit.h"
#include "platform/ui/textlimit.h"
#include "platform/ui/twips.h"
#include "projects/controlesProyecto.h"
#include "projects/datosProyectos.h"
#include "projects/frmOpcionesArquitecto.h"
#include "projects/pestanaArquitectos.h"
#include "projects/propietarioProyectos.h"
#include "resources/imagenes.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QStyle>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>

#include <algorithm>

namespace {

using controlesProyecto::soloLectura;
using controlesProyecto::titulo;
using platform::ui::MaskedDateEdit;

// Passed to the base window, the date help and procedimiento::ejecutar, so that they all know this
// form under one name.
const QString Formulario = QStringLiteral("frmProyecto");

// Read-only box for one or several names; its text comes from a picker or a load and not from
// typing. A maximo of 0 sets no limit, which the box of txt_CoordinadorSyS uses.
QPlainTextEdit* cajaNombres(QWidget* padre, const QString& nombre, int maximo)
{
    auto* caja = new QPlainTextEdit(padre);
    caja->setObjectName(nombre);
    caja->setFixedHeight(platform::ui::twipsY(615));
    soloLectura(caja);
    if (maximo > 0)
        platform::ui::limitLength(caja, maximo);
    return caja;
}

QLineEdit* caja(QWidget* padre, const QString& nombre, int maximo)
{
    return cajasTexto::caja(padre, nombre, maximo);
}

// The one warning of a load that met people the project names and cannot load, each on its line
// as its box shows it.
QString avisoAusentes(const QStringList& ausentes)
{
    QStringList lineas {QStringLiteral("No se han podido cargar los datos de:")};
    for (const QString& ausente : ausentes)
        lineas.append(QStringLiteral("- ") + ausente);
    // The closing line agrees in number with the people listed. With one entry the message has
    // three lines, the last in the singular; with two it has four, the last in the plural. The
    // caller leaves out the warning when the list is empty.
    lineas.append(ausentes.size() == 1 ? QStringLiteral("Se mantiene en el proyecto hasta que elija otro.")
                                       : QStringLiteral("Se mantienen en el proyecto hasta que elija otros."));
    return lineas.join(QStringLiteral("\r\n"));
}

// People chosen in the pick list for a field that takes several: their codes into the record,
// their names into the field's box.
void mostrarElegidos(const QList<seleccion::Persona>& elegidas, QList<qint32>& codigosElegidos, QPlainTextEdit* caja)
{
    // The pick replaces what was there and is not added to it. An empty pick therefore leaves no
    // codes and an empty box. Codes and names are gathered in the same loop, so both keep the
    // order of the pick.
    codigosElegidos.clear();
    QStringList nombresElegidos;
    for (const seleccion::Persona& persona : elegidas) {
        codigosElegidos.append(persona.codigo());
        nombresElegidos.append(persona.nombre);
    }
    caja->setPlainText(nombresElegidos.join(QStringLiteral(", ")));
}

// The page of boxes and tabs, scrolled above the buttons when the window is smaller than the page.
// Its size hint is the whole page's, so that the window opens whole wherever it fits.
class PaginaDesplazable final : public QScrollArea
{
public:
    // The page may arrive without a parent, since setWidget makes the scroll area its owner. Being
    // resizable, the page grows with the window and scrolls once the window is smaller than the
    // page's minimum.
    PaginaDesplazable(QWidget* pagina, QWidget* padre)
        : QScrollArea(padre)
    {
        setObjectName(QStringLiteral("scr_Pagina"));
        setFrameShape(QFrame::NoFrame);
        setWidgetResizable(true);
        setWidget(pagina);
    }

    // QScrollArea limits its own size hint to a modest size whatever it holds, which would open
    // the window with scroll bars even on a large screen. The page's hint plus the margins of this
    // widget replaces it.
    QSize sizeHint() const override { return widget()->sizeHint().grownBy(contentsMargins()); }
};

} // namespace

frmProyecto::frmProyecto(QWidget* parent)
    : VentanaPersona({Formulario, QStringLiteral("Proyecto dado de alta correctamente"),
                      QStringLiteral("Datos del proyecto modificados correctamente"),
                      QStringLiteral("No se han podido cargar los datos del proyecto seleccionado"),
                      QStringLiteral("No se han podido cargar los datos del proyecto"), &listasMenu::proyectos()},
                     parent)
{
    construirVentana();
}

frmProyecto::~frmProyecto() = default;

// The model belongs to the tab, so the reference is good as long as the window lives. The method
// is const for the window alone: the model it hands out can still be changed.
ModeloArquitectos& frmProyecto::arquitectos() const
{
    return m_pestanaArquitectos->arquitectos();
}

const QList<qint32>& frmProyecto::autores() const
{
    return m_pestanaArquitectos->autores();
}

void frmProyecto::lvw_Arquitectos_DblClick()
{
    m_pestanaArquitectos->lvw_Arquitectos_DblClick();
}

// The order matters here. The boxes and the tab must exist before the date help watches them,
// before the tab order names them and before vincular ties them to the record; the minimum size is
// read last, when the layout is complete.
void frmProyecto::construirVentana()
{
    // Created without a parent because PaginaDesplazable takes it over further down. The tabs get
    // the stretch of this layout, so spare height goes to them and not to the general data.
    auto* pagina = new QWidget;
    auto* capas = new QVBoxLayout(pagina);
    capas->setContentsMargins(0, 0, 0, 0);
    capas->addWidget(construirDatosGenerales());

    // Also without a parent at first: addTab gives it one. Its list is kept in lvw_Arquitectos
    // because the tab order below and volverALista address it directly.
    m_pestanaArquitectos = new PestanaArquitectos;
    lvw_Arquitectos = m_pestanaArquitectos->lista();
    mst_1 = new QTabWidget(pagina);
    mst_1->setObjectName(QStringLiteral("mst_1"));
    mst_1->addTab(m_pestanaArquitectos, QStringLiteral("Arquitectos"));
    mst_1->addTab(construirOtrosAgentes(), QStringLiteral("Otros agentes"));
    capas->addWidget(mst_1, 1);

    auto* marco = new QVBoxLayout(contenido());
    marco->setContentsMargins(0, 0, 0, 0);
    marco->addWidget(new PaginaDesplazable(pagina, contenido()));

    // The date help, hidden until a date box has the focus, beside the buttons.
    shp_Ayuda = new AyudaFecha(this, Formulario);
    // Both date boxes come from construirDatosGenerales, which has already run at this point.
    shp_Ayuda->vigilar(msk_FechaVisado);
    shp_Ayuda->vigilar(msk_FechaFinDeObra);
    juntoABotones(shp_Ayuda);

    // The calls form one chain, the second widget of a call being the first of the next. They must
    // stay in this order, as each one places its second widget right after its first. A new field
    // is inserted by splitting the pair it falls between.
    setTabOrder(txt_Trabajo, txt_Emplazamiento);
    setTabOrder(txt_Emplazamiento, txt_Municipio);
    setTabOrder(txt_Municipio, cbo_Provincia);
    setTabOrder(cbo_Provincia, txt_NumExpediente);
    setTabOrder(txt_NumExpediente, msk_FechaVisado);
    setTabOrder(msk_FechaVisado, msk_FechaFinDeObra);
    setTabOrder(msk_FechaFinDeObra, chk_Fase[0]);
    // Starts at 1 because the pair before it has already led from the last date to box 0. The loop
    // adds 0 to 1, 1 to 2 and 2 to 3, and the next call goes on from box 3.
    for (size_t i = 1; i < 4; ++i)
        setTabOrder(chk_Fase[i - 1], chk_Fase[i]);
    setTabOrder(chk_Fase[3], txt_Notas);
    setTabOrder(txt_Notas, lvw_Arquitectos);
    setTabOrder(lvw_Arquitectos, cmd_Guardar);
    setTabOrder(cmd_Guardar, cmd_Cerrar);

    vincular();
    terminarConstruccion();
    // Whole where the client area has room for it; smaller, down to the least that shows the
    // buttons, where it has not: the page then scrolls above them.
    setMinimumSize(minimumSizeHint());
}

void frmProyecto::vincular()
{
    // A date as its box shows it, placeholders included.
    const Formato<QString> fechaMostrada {
        [](const QString& fecha) { return fecha; },
        [](const QString& mostrada) { return mostrada; },
    };
    // The ties refer to the fields of m_registro, so a load has to assign into that same object
    // and then call mostrar, as cargarRegistro does. A new field of the window needs its tie here.
    Vinculos& v = vinculos();
    v.texto(txt_Trabajo, m_registro.trabajo);
    v.texto(txt_Emplazamiento, m_registro.emplazamiento);
    v.texto(txt_Municipio, m_registro.municipio);
    v.texto(cbo_Provincia, m_registro.provincia);
    v.texto(txt_NumExpediente, m_registro.numExpediente);
    // A stored date text that reads as no date is shown and kept as stored until its box is edited.
    v.valor(msk_FechaVisado, m_registro.fechaVisado, fechaMostrada,
            {&m_registro.guardados, datosProyectos::ColumnaFechaVisado});
    v.valor(msk_FechaFinDeObra, m_registro.fechaFinDeObra, fechaMostrada,
            {&m_registro.guardados, datosProyectos::ColumnaFechaFinDeObra});
    for (size_t i = 0; i < chk_Fase.size(); ++i)
        v.marca(chk_Fase[i], m_registro.fases[i]);
    v.texto(txt_Notas, m_registro.notas);
    // The tab's ties join those of the window, so that the single mostrar call of cargarRegistro
    // covers the architects as well.
    v.incluir(m_pestanaArquitectos->vinculos());
    // The people by their codes; the boxes only name them. A stored reference kept while its record
    // is gone is let go by the user's pick or clearing: a change too.
    v.propio(m_registro.guardados);
    v.propio(m_registro.codigoCliente);
    // The displayed name takes no part in the comparison. It follows from the code, which is tied
    // separately, and it may be a text made up for a missing person; a different text for the same
    // code is no edit by the user.
    v.texto(txt_Cliente, m_registro.cliente, Comparacion::NoComparado);
    v.propio(m_registro.codigoRepresentante);
    v.texto(txt_Representante, m_registro.representante, Comparacion::NoComparado);
    v.texto(txt_RepresentacionOstentada, m_registro.representacion, Comparacion::NoComparado);
    v.propio(m_registro.aparejadores);
    v.texto(txt_Aparejador, m_registro.nombresAparejadores, Comparacion::NoComparado);
    v.propio(m_registro.constructores);
    v.texto(txt_Constructor, m_registro.nombresConstructores, Comparacion::NoComparado);
    v.propio(m_registro.codigoCoordinadorSyS);
    v.texto(txt_CoordinadorSyS, m_registro.coordinadorSyS, Comparacion::NoComparado);
}

// Lays the general data out in a grid of two by two, the left column taking three fifths of the
// spare width and the right one two fifths. It returns the frame for the caller to place, after
// filling the member pointers of the boxes.
QWidget* frmProyecto::construirDatosGenerales()
{
    auto* fra_DatosGenerales = new QFrame(contenido());
    fra_DatosGenerales->setObjectName(QStringLiteral("fra_DatosGenerales"));
    auto* rejilla = new QGridLayout(fra_DatosGenerales);

    auto* fra_1 = new QFrame(fra_DatosGenerales);
    fra_1->setObjectName(QStringLiteral("fra_1"));
    auto* datos = new QGridLayout(fra_1);
    txt_Trabajo = caja(fra_1, QStringLiteral("txt_Trabajo"), 100);
    txt_Emplazamiento = caja(fra_1, QStringLiteral("txt_Emplazamiento"), 70);
    txt_Municipio = caja(fra_1, QStringLiteral("txt_Municipio"), 50);
    cbo_Provincia = new QComboBox(fra_1);
    cbo_Provincia->setObjectName(QStringLiteral("cbo_Provincia"));
    cbo_Provincia->setEditable(true);
    // The user may type a province that is not in the list. NoInsert keeps such a text in the edit
    // field without adding it to the choices when Enter is pressed.
    cbo_Provincia->setInsertPolicy(QComboBox::NoInsert);
    platform::ui::limitLength(cbo_Provincia->lineEdit(), 25);
    datos->addWidget(titulo(fra_1, 0, QStringLiteral("Trabajo")), 0, 0);
    datos->addWidget(txt_Trabajo, 0, 1);
    datos->addWidget(titulo(fra_1, 1, QStringLiteral("Emplazamiento")), 1, 0);
    datos->addWidget(txt_Emplazamiento, 1, 1);
    datos->addWidget(titulo(fra_1, 2, QStringLiteral("Municipio")), 2, 0);
    datos->addWidget(txt_Municipio, 2, 1);
    datos->addWidget(titulo(fra_1, 3, QStringLiteral("Provincia")), 3, 0);
    datos->addWidget(cbo_Provincia, 3, 1);

    auto* Frame1 = new QFrame(fra_DatosGenerales);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    auto* expediente = new QGridLayout(Frame1);
    // The pattern set below lets either group of digits be missing: "2005-12", "-12", "2005" and
    // an empty text all pass, while "1-2-3" cannot be typed because of its second minus sign.
    txt_NumExpediente = caja(Frame1, QStringLiteral("txt_NumExpediente"), 15);
    // Digits and at most one minus sign, anywhere in the number.
    txt_NumExpediente->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*-?[0-9]*")), txt_NumExpediente));
    // The limit wraps the box's own check: set after it, or the check would replace the limit.
    platform::ui::limitLength(txt_NumExpediente, 15);
    msk_FechaVisado = new MaskedDateEdit(Frame1);
    msk_FechaVisado->setObjectName(QStringLiteral("msk_FechaVisado"));
    msk_FechaFinDeObra = new MaskedDateEdit(Frame1);
    msk_FechaFinDeObra->setObjectName(QStringLiteral("msk_FechaFinDeObra"));
    expediente->addWidget(titulo(Frame1, 4, QStringLiteral("Nº Expediente")), 0, 0);
    expediente->addWidget(txt_NumExpediente, 0, 1);
    expediente->addWidget(titulo(Frame1, 6, QStringLiteral("Fecha de visado")), 1, 0);
    expediente->addWidget(msk_FechaVisado, 1, 1);
    expediente->addWidget(titulo(Frame1, 7, QStringLiteral("Fecha Fin de obra")), 2, 0);
    expediente->addWidget(msk_FechaFinDeObra, 2, 1);
    // The empty fourth row takes the spare height, which keeps the three fields together at the
    // top of the frame.
    expediente->setRowStretch(3, 1);

    auto* fra_2 = new QGroupBox(QStringLiteral("Fases encargadas"), fra_DatosGenerales);
    fra_2->setObjectName(QStringLiteral("fra_2"));
    fra_2->setStyleSheet(QStringLiteral("QGroupBox#fra_2::title { color: #800000; }"));
    auto* fases = new QGridLayout(fra_2);
    // The position of a name is its phase number: vincular ties box i to m_registro.fases[i].
    // Reordering the names would put stored marks under the wrong label.
    const QStringList nombresFases = {QStringLiteral("Misión completa"), QStringLiteral("Misión parcial"),
                                      QStringLiteral("Redacción Estudio / Estudio Básico de Seguridad y Salud"),
                                      QStringLiteral("Coordinación de Seguridad en obra")};
    for (int i = 0; i < 4; ++i) {
        chk_Fase[size_t(i)] = new QCheckBox(nombresFases.at(i), fra_2);
        chk_Fase[size_t(i)]->setObjectName(QStringLiteral("chk_Fase_%1").arg(i));
        // Fills two columns row by row: box 1 goes to row 0, column 1, and box 2 to row 1, column
        // 0.
        fases->addWidget(chk_Fase[size_t(i)], i / 2, i % 2);
    }

    auto* fra_3 = new QGroupBox(QStringLiteral("Notas"), fra_DatosGenerales);
    fra_3->setObjectName(QStringLiteral("fra_3"));
    fra_3->setStyleSheet(QStringLiteral("QGroupBox#fra_3::title { color: #800000; }"));
    auto* notas = new QVBoxLayout(fra_3);
    txt_Notas = cajasTexto::cajaVariasLineas(fra_3, QStringLiteral("txt_Notas"), 100);
    txt_Notas->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    txt_Notas->setFixedHeight(platform::ui::twipsY(700));
    notas->addWidget(txt_Notas);

    rejilla->addWidget(fra_1, 0, 0);
    rejilla->addWidget(Frame1, 0, 1);
    rejilla->addWidget(fra_2, 1, 0);
    rejilla->addWidget(fra_3, 1, 1);
    rejilla->setColumnStretch(0, 3);
    rejilla->setColumnStretch(1, 2);

    // These four reach eventFilter of this window: the two text boxes to refresh their tooltips on
    // gaining the focus, the two date boxes to tidy their dates on losing it.
    for (QWidget* w : {static_cast<QWidget*>(txt_Trabajo), static_cast<QWidget*>(txt_Emplazamiento),
                       static_cast<QWidget*>(msk_FechaVisado), static_cast<QWidget*>(msk_FechaFinDeObra)})
        w->installEventFilter(this);
    return fra_DatosGenerales;
}

// One person field of tab "Otros agentes": its title, its box and its two buttons.
void frmProyecto::filaPersona(QGridLayout* rejilla, int fila, QLabel* rotulo, QWidget* nombres, const Agente& agente)
{
    // The buttons become siblings of the box, which must already have its parent. The index of the
    // field goes into their object names, as in img_Buscar_4 for the field with index 4.
    QWidget* padre = nombres->parentWidget();
    auto* buscar
        = controlesProyecto::boton(padre, QStringLiteral("img_Buscar_%1").arg(agente.indice), agente.consejoBuscar);
    buscar->setIcon(QIcon(imagenes::buscar));
    auto* borrar
        = controlesProyecto::boton(padre, QStringLiteral("img_Borrar_%1").arg(agente.indice), agente.consejoBorrar);
    borrar->setIcon(QIcon(imagenes::borrar));
    // A field without a list type cannot be picked or cleared on its own. Its buttons are still
    // created and placed, but hidden and not connected, so its other entries may stay empty. A
    // field with a list type must also give its origin, because the click handler dereferences
    // both.
    if (!agente.tipoLista) {
        buscar->hide();
        borrar->hide();
    } else {
        // The field's description is captured by copy: callers pass a temporary that is gone by
        // the time the user clicks.
        connect(buscar, &QToolButton::clicked, this, [this, agente] {
            procedimiento::ejecutar(Formulario, QStringLiteral("img_Buscar_Click"), [this, &agente] {
                controlesProyecto::abrirSeleccion(this, *agente.tipoLista, *agente.origen, agente.titulo,
                                                  agente.receptor);
                // Marking comes after the list is opened, since it is in that list that the
                // present codes are marked. Fields that take a single person give no marcar
                // function.
                if (agente.marcar)
                    agente.marcar();
            });
        });
        // Clearing needs nothing but its own function, so that is the one part copied into the
        // handler.
        connect(borrar, &QToolButton::clicked, this, [limpiar = agente.limpiar] {
            procedimiento::ejecutar(Formulario, QStringLiteral("img_Borrar_Click"), limpiar);
        });
    }
    rejilla->addWidget(rotulo, fila, 0);
    rejilla->addWidget(nombres, fila, 1);
    rejilla->addWidget(buscar, fila, 2);
    rejilla->addWidget(borrar, fila, 3);
}

// Places the client's side on the left and the other agents on the right. The rows differ in the
// data given to filaPersona: list, receiver, marking and clearing. The frame has no parent until
// construirVentana adds it as a tab.
QWidget* frmProyecto::construirOtrosAgentes()
{
    auto* fra_Personas_2 = new QFrame;
    fra_Personas_2->setObjectName(QStringLiteral("fra_Personas_2"));
    auto* mitades = new QHBoxLayout(fra_Personas_2);

    auto* fra_5 = new QFrame(fra_Personas_2);
    fra_5->setObjectName(QStringLiteral("fra_5"));
    auto* cliente = new QGridLayout(fra_5);
    txt_Cliente = cajaNombres(fra_5, QStringLiteral("txt_Cliente"), 100);
    txt_Representante = cajaNombres(fra_5, QStringLiteral("txt_Representante"), 100);
    txt_RepresentacionOstentada = caja(fra_5, QStringLiteral("txt_RepresentacionOstentada"), 30);
    soloLectura(txt_RepresentacionOstentada);
    filaPersona(cliente, 0, titulo(fra_5, 21, QStringLiteral("Cliente")), txt_Cliente,
                {2,
                 QStringLiteral("Añadir cliente"),
                 QStringLiteral("Limpiar datos cliente"),
                 TipoLista::Clientes,
                 OrigenSeleccion::ProyectoCliente,
                 QStringLiteral("Buscar cliente"),
                 seleccion::Receptor::de(this, &frmProyecto::clienteElegido),
                 {},
                 [this] {
                     // Clearing the client clears the representative too, since that person stands
                     // for the client. The kept columns of both are let go along with the codes;
                     // otherwise a reference to a missing person would outlive the clearing.
                     soltarGuardados({datosProyectos::ColumnaCliente, datosProyectos::ColumnaNombreCliente,
                                      datosProyectos::ColumnaRepresentante});
                     m_registro.codigoCliente.reset();
                     m_registro.codigoRepresentante.reset();
                     txt_Cliente->clear();
                     txt_Representante->clear();
                     txt_RepresentacionOstentada->clear();
                 }});
    // The representative comes and goes with the client: its buttons stay hidden.
    filaPersona(cliente, 1, titulo(fra_5, 22, QStringLiteral("Representante")), txt_Representante,
                {3,
                 QStringLiteral("Añadir representante"),
                 QStringLiteral("Limpiar datos representante"),
                 {},
                 {},
                 {},
                 {},
                 {},
                 {}});
    cliente->addWidget(titulo(fra_5, 23, QStringLiteral("Representación ostentada")), 2, 0);
    cliente->addWidget(txt_RepresentacionOstentada, 2, 1);
    cliente->setRowStretch(3, 1);

    auto* fra_6 = new QFrame(fra_Personas_2);
    fra_6->setObjectName(QStringLiteral("fra_6"));
    auto* otros = new QGridLayout(fra_6);
    txt_Aparejador = cajaNombres(fra_6, QStringLiteral("txt_Aparejador"), 100);
    txt_Constructor = cajaNombres(fra_6, QStringLiteral("txt_Constructor"), 100);
    txt_CoordinadorSyS = cajaNombres(fra_6, QStringLiteral("txt_CoordinadorSyS"), 0);
    filaPersona(otros, 0, titulo(fra_6, 24, QStringLiteral("Aparejador / Arq. Técnico")), txt_Aparejador,
                {4, QStringLiteral("Añadir aparejador"), QStringLiteral("Limpiar datos aparejador"),
                 TipoLista::Aparejadores, OrigenSeleccion::ProyectoAparejador,
                 QStringLiteral("Buscar arquitecto técnico"),
                 seleccion::Receptor::de(this, &frmProyecto::aparejadoresElegidos),
                 [this] {
                     // The codes are read from the record at the click and not when the window is
                     // built, so the marks match the latest pick or load.
                     procedimiento::ejecutar(Formulario, QStringLiteral("seleccionarAparejadores"),
                                             [this] { marcarCodigos(m_registro.aparejadores); });
                 },
                 [this] {
                     // No kept column has to be let go here: a linked person whose record is gone
                     // stays in this list by code, so emptying the list drops that link as well.
                     m_registro.aparejadores.clear();
                     txt_Aparejador->clear();
                 }});
    filaPersona(otros, 1, titulo(fra_6, 25, QStringLiteral("Constructor")), txt_Constructor,
                {5, QStringLiteral("Añadir constructor"), QStringLiteral("Limpiar datos constructor"),
                 TipoLista::Contratistas, OrigenSeleccion::ProyectoConstructor, QStringLiteral("Buscar constructor"),
                 seleccion::Receptor::de(this, &frmProyecto::constructoresElegidos),
                 [this] {
                     procedimiento::ejecutar(Formulario, QStringLiteral("seleccionarConstructores"),
                                             [this] { marcarCodigos(m_registro.constructores); });
                 },
                 [this] {
                     m_registro.constructores.clear();
                     txt_Constructor->clear();
                 }});
    filaPersona(otros, 2, titulo(fra_6, 5, QStringLiteral("Redactor del Estudio de Seg. y Salud")), txt_CoordinadorSyS,
                {6,
                 QStringLiteral("Añadir redactor del Estudio de Seguridad y Salud"),
                 QStringLiteral("Limpiar datos redactor del Estudio de Seguridad y Salud"),
                 TipoLista::CoordinadorSS,
                 OrigenSeleccion::ProyectoCoordinador,
                 QStringLiteral("Buscar coordinador Seguridad y Salud"),
                 seleccion::Receptor::de(this, &frmProyecto::coordinadorElegido),
                 {},
                 [this] {
                     // The redactor is held in a column of the project itself, so its kept value
                     // is let go as well as its code.
                     soltarGuardados({datosProyectos::ColumnaCoordinador});
                     m_registro.codigoCoordinadorSyS.reset();
                     txt_CoordinadorSyS->clear();
                 }});

    mitades->addWidget(fra_5);
    mitades->addWidget(fra_6);
    return fra_Personas_2;
}

// --- Field handlers ------------------------------------------------------------------------------

bool frmProyecto::eventFilter(QObject* objeto, QEvent* evento)
{
    if (evento->type() == QEvent::FocusIn) {
        if (objeto == txt_Trabajo || objeto == txt_Emplazamiento) {
            auto* c = static_cast<QLineEdit*>(objeto);
            // A long title or address may not fit in its box, so the tooltip repeats it whole. It
            // is refreshed on entering the box, which brings in whatever was typed the last time.
            c->setToolTip(c->text());
        }
    } else if (evento->type() == QEvent::FocusOut && (objeto == msk_FechaVisado || objeto == msk_FechaFinDeObra)) {
        // The handler name is put together from the box, for example msk_FechaVisado_LostFocus, so
        // one branch serves both dates.
        procedimiento::ejecutar(Formulario, objeto->objectName() + QStringLiteral("_LostFocus"),
                                [this, objeto] { ordenarFecha(static_cast<MaskedDateEdit*>(objeto)); });
    }
    // Nothing is consumed here: the box still gets its focus event, and the base decides the
    // result.
    return VentanaPersona::eventFilter(objeto, evento);
}

// A date typed with places left open (1_/5_/2005) is written back whole (01/05/2005).
void frmProyecto::ordenarFecha(MaskedDateEdit* caja)
{
    // An empty box has nothing to tidy. One still showing a stored text that is no date must keep
    // it untouched, because writing to the box would count as replacing it.
    if (caja->isBlank() || muestraFechaGuardada(caja))
        return;
    // With the placeholders gone, 1_/5_/2005 becomes 1/5/2005, which the single-letter day and
    // month accept. A text such as 31/02/2005 or one with an unfinished year gives no valid date
    // and is left as typed for validarDatos to judge.
    const QString sinHuecos = caja->maskedText().remove(QLatin1Char('_'));
    const QDate fecha = QDate::fromString(sinHuecos, QStringLiteral("d/M/yyyy"));
    if (fecha.isValid())
        caja->setText(fecha.toString(QStringLiteral("dd/MM/yyyy")));
}

bool frmProyecto::muestraFechaGuardada(const MaskedDateEdit* caja) const
{
    // Any box other than msk_FechaVisado counts as the end-of-work date, so callers must pass one
    // of these two. True means that the box still shows a stored text that could not be read as a
    // date.
    const QString& columna
        = caja == msk_FechaVisado ? datosProyectos::ColumnaFechaVisado : datosProyectos::ColumnaFechaFinDeObra;
    return m_registro.guardados.contiene(columna);
}

// --- Loading -------------------------------------------------------------------------------------

void frmProyecto::cargarListas(platform::db::Connection& conexion)
{
    // The architects' tab asks the database through the window's session from the load on.
    m_pestanaArquitectos->establecerSesion(sesion());
    cbo_Provincia->addItems(datosProfesionales::provincias(conexion, datosProfesionales::ListaProvincias::Proyectos));
    // Adding items to an empty combo box selects the first one. Without this line a new project
    // would start with the first province of the list already filled in.
    cbo_Provincia->setEditText(QString());
}

// A new project starts with the architects of the program's configuration. When these cannot be
// read the user is warned and the tab is left as it was; the window stays open for entering the
// rest.
void frmProyecto::prepararAlta()
{
    const auto configurados = datosProyectos::arquitectosConfigurados(sesion().conexion());
    if (!configurados) {
        procedimiento::aviso(
            QStringLiteral("No se han podido cargar los arquitectos/sociedad desde la configuración del programa"),
            this);
        return;
    }
    m_pestanaArquitectos->mostrarConfigurados(*configurados);
}

platform::db::RecordSnapshot frmProyecto::instantaneaRegistro(platform::db::Connection& conexion) const
{
    return platform::db::RecordSnapshot::take(conexion, QStringLiteral("Proyectos_A"), QStringLiteral("PryCod"),
                                              Codigo);
}

// Returns false, with the record untouched, when the project cannot be read. A missing person does
// not fail the load: it is named in the warning at the end, and its reference is kept for the next
// save.
bool frmProyecto::cargarRegistro(platform::db::Connection& conexion)
{
    const auto proyecto = datosProyectos::leerProyecto(conexion, Codigo);
    if (!proyecto)
        return false;
    // Has to come before the people are loaded, as it replaces the whole record, including the
    // kept values that cargarPersona adds to it.
    m_registro = RegistroProyecto::de(*proyecto);

    using Tipo = RegistroNombrado::Tipo;
    QStringList ausentes;
    const auto cliente = cargarPersona(conexion, *proyecto,
                                       {Tipo::Cliente,
                                        proyecto->codigoCliente,
                                        &datosProyectos::leerCliente,
                                        QStringLiteral("el cliente"),
                                        {datosProyectos::ColumnaCliente, datosProyectos::ColumnaNombreCliente},
                                        proyecto->cliente},
                                       m_registro.cliente, ausentes);
    // The code is filled in from a record that was really read. For a missing client the reference
    // lives in the kept columns instead.
    if (cliente)
        m_registro.codigoCliente = cliente->codigo;
    const auto representante = cargarPersona(conexion, *proyecto,
                                             {Tipo::Representante,
                                              proyecto->codigoRepresentante,
                                              &datosProyectos::leerRepresentante,
                                              QStringLiteral("el representante"),
                                              {datosProyectos::ColumnaRepresentante},
                                              proyecto->representante},
                                             m_registro.representante, ausentes);
    if (representante) {
        m_registro.codigoRepresentante = representante->codigo;
        m_registro.representacion = representante->representacion;
    }
    mostrarEnlazados(conexion, Tipo::Aparejador, datosProyectos::aparejadores(conexion, Codigo),
                     m_registro.aparejadores, m_registro.nombresAparejadores);
    mostrarEnlazados(conexion, Tipo::Contratista, datosProyectos::constructores(conexion, Codigo),
                     m_registro.constructores, m_registro.nombresConstructores);
    // The redactor is looked up among the architects. No stored name is passed for this person,
    // unlike the client and the representative, so a missing one is described without it.
    const auto coordinador = cargarPersona(conexion, *proyecto,
                                           {Tipo::Arquitecto,
                                            proyecto->codigoSeguridadSalud,
                                            &datosProyectos::leerArquitecto,
                                            QStringLiteral("el redactor del estudio de seguridad y salud"),
                                            {datosProyectos::ColumnaCoordinador}},
                                           m_registro.coordinadorSyS, ausentes);
    if (coordinador)
        m_registro.codigoCoordinadorSyS = coordinador->codigo;

    // The tab adds its own missing people to the same list, giving one joint warning. It must be
    // loaded before mostrar, which shows its part too.
    ausentes += m_pestanaArquitectos->cargar(conexion, Codigo);
    vinculos().mostrar();

    txt_Trabajo->setToolTip(m_registro.trabajo);
    txt_Emplazamiento->setToolTip(m_registro.emplazamiento);
    // One warning for every person the project names and the load could not find, the window
    // filled behind it.
    if (!ausentes.isEmpty())
        procedimiento::aviso(avisoAusentes(ausentes), this);
    return true;
}

// There are three outcomes. Without a code nothing happens and nombre is left alone. A person who
// is read gives the name and is returned. A person who is not has the stored columns kept, gets a
// substitute text in nombre and is added to ausentes; the caller then receives nullopt, as in the
// first case.
std::optional<datosProyectos::Persona> frmProyecto::cargarPersona(platform::db::Connection& conexion,
                                                                  const datosProyectos::Proyecto& proyecto,
                                                                  const PersonaNombrada& persona, QString& nombre,
                                                                  QStringList& ausentes)
{
    if (!persona.codigo)
        return std::nullopt;
    if (std::optional<datosProyectos::Persona> hallada = persona.leer(conexion, *persona.codigo)) {
        nombre = hallada->nombre;
        return hallada;
    }
    // The values are taken from the project as read, so that saving without touching this person
    // writes back what was stored and does not blank the reference.
    for (const QString& columna : persona.columnas)
        m_registro.guardados.conservar(columna, ValorGuardado(datosProyectos::leida(proyecto, columna)));
    const RegistroNombrado registro {persona.tipo, *persona.codigo};
    nombre = registrosNombrados::ausente(registro, existenciaRegistros::estado(conexion, registro),
                                         persona.nombreGuardado);
    // The role comes first, so the line of the warning reads "el cliente: " followed by the same
    // text that the box shows.
    ausentes.append(persona.papel + QStringLiteral(": ") + nombre);
    return std::nullopt;
}

void frmProyecto::mostrarEnlazados(platform::db::Connection& conexion, RegistroNombrado::Tipo tipo,
                                   const QList<datosProyectos::Enlazado>& enlazados, QList<qint32>& codigosEnlazados,
                                   QString& nombresEnlazados)
{
    QStringList partes;
    for (const datosProyectos::Enlazado& enlazado : enlazados) {
        // The code is kept even if the person is missing, so a save writes the link again. Both
        // lists are appended to without being cleared, which requires the caller to pass them
        // empty.
        codigosEnlazados.append(enlazado.codigo);
        const RegistroNombrado registro {tipo, enlazado.codigo};
        partes.append(enlazado.persona
                          ? enlazado.persona->nombre
                          : registrosNombrados::ausente(registro, existenciaRegistros::estado(conexion, registro), {}));
    }
    const QString texto = partes.join(QStringLiteral(", "));
    // A linked person with a blank name would leave mere spaces in the box; the text is made truly
    // empty instead.
    nombresEnlazados = texto.trimmed().isEmpty() ? QString() : texto;
}

void frmProyecto::soltarGuardados(const QStringList& columnas)
{
    for (const QString& columna : columnas)
        m_registro.guardados.soltar(columna);
}

// --- Pickers ------------------------------------------------------------------------------------

void frmProyecto::clienteElegido(const seleccion::Persona& cliente)
{
    // Kept values go before the new code comes in, so that the record does not hold the old
    // reference and the new one together.
    soltarGuardados({datosProyectos::ColumnaCliente, datosProyectos::ColumnaNombreCliente});
    m_registro.codigoCliente = cliente.codigo();
    txt_Cliente->setPlainText(cliente.nombre);

    // The result comes out of the connection's block by value. The warning and the boxes are dealt
    // with after that block has ended, so no message waits for the user inside it.
    const datosSeleccion::RepresentacionCliente datos
        = sesion().conConexion([&cliente](platform::db::Connection& conexion) {
              return datosSeleccion::leerRepresentacionCliente(conexion, cliente.codigo());
          });
    if (const std::optional<QString> aviso = datosSeleccion::avisoRepresentacion(datos.estado)) {
        procedimiento::aviso(*aviso);
        return;
    }
    soltarGuardados({datosProyectos::ColumnaRepresentante});
    m_registro.codigoRepresentante = datos.representante.codigo;
    txt_Representante->setPlainText(datos.representante.nombre);
    txt_RepresentacionOstentada->setText(datos.representante.representacion);
}

void frmProyecto::aparejadoresElegidos(const QList<seleccion::Persona>& aparejadores)
{
    mostrarElegidos(aparejadores, m_registro.aparejadores, txt_Aparejador);
}

void frmProyecto::constructoresElegidos(const QList<seleccion::Persona>& constructores)
{
    mostrarElegidos(constructores, m_registro.constructores, txt_Constructor);
}

void frmProyecto::coordinadorElegido(const seleccion::Persona& coordinador)
{
    soltarGuardados({datosProyectos::ColumnaCoordinador});
    m_registro.codigoCoordinadorSyS = coordinador.codigo();
    txt_CoordinadorSyS->setPlainText(coordinador.nombre);
}

void frmProyecto::marcarCodigos(const QList<qint32>& codigos)
{
    controlesProyecto::marcarEnSeleccion(this, codigos);
}

// --- Validation ----------------------------------------------------------------------------------

void frmProyecto::volverALista()
{
    // The architects' tab was added first, hence index 0. It is brought to the front before the
    // focus is set, because the list cannot take the keyboard while its page is hidden.
    mst_1->setCurrentIndex(0);
    lvw_Arquitectos->setFocus();
}

// Checks in order and stops at the first failure, taking the user to the field concerned for the
// title, the shares and the dates. The confirmation of the architects comes last, so it is not
// reached while something else is still wrong.
bool frmProyecto::validarDatos()
{
    // A title of nothing but spaces counts as empty.
    if (m_registro.trabajo.trimmed().isEmpty()) {
        procedimiento::aviso(QStringLiteral("El campo 'Trabajo' es obligatorio.\r\nPor favor, escriba un valor"), this);
        txt_Trabajo->setFocus();
        return false;
    }
    if (!m_pestanaArquitectos->comprobarReparto()) {
        volverALista();
        return false;
    }
    for (MaskedDateEdit* fecha : {msk_FechaVisado, msk_FechaFinDeObra}) {
        // A stored text that is no date is let through while it is untouched. Otherwise an old
        // project holding one could not be saved for an unrelated change until that date was
        // replaced.
        if (!muestraFechaGuardada(fecha) && !modFunciones::validarFecha(fecha)) {
            fecha->setFocus();
            return false;
        }
    }
    return m_pestanaArquitectos->confirmarArquitectos();
}

// --- Save ----------------------------------------------------------------------------------------

bool frmProyecto::guardarRegistro(platform::db::Connection& conexion)
{
    // Works on a copy of the record, which the tab completes with its own fields and links. The
    // people already named are read before anything is written, since afterwards the old state
    // would be gone. A new project has none, so all of its people count as new.
    datosProyectos::Proyecto p = m_registro.proyecto();
    datosProyectos::Enlaces enlaces;
    m_pestanaArquitectos->escribir(p, enlaces);
    enlaces.aparejadores = m_registro.aparejadores;
    enlaces.constructores = m_registro.constructores;

    // Each person the stored project names after the save and did not name before must exist,
    // whatever the other workstations did; one it named already is written back as it was.
    const QList<RegistroNombrado> antes
        = esAlta() ? QList<RegistroNombrado>() : propietarioProyectos::nombrados(conexion, Codigo);
    // A local copy takes the code during the save. Should a later step throw, Codigo still holds
    // what it held before, and a new project is not mistaken for a stored one.
    qint32 codigo = Codigo;
    if (!datosProyectos::guardarProyecto(conexion, p, esAlta(), codigo))
        return false;
    // Links are written under the project's code, which for a new project is known once the
    // project itself has been saved.
    datosProyectos::reescribirEnlaces(conexion, codigo, enlaces);
    // Compares what is stored now with what was named before. If the project named client 7 and
    // now names client 7 and technician 12, the check concerns 12 alone; 7 passes even if its
    // record has gone in the meantime.
    existenciaRegistros::comprobarNuevos(
        conexion,
        registrosNombrados::nombradosComo(propietarioProyectos::nombrados(conexion, codigo),
                                          m_registro.citados() + m_pestanaArquitectos->citados()),
        antes);
    Codigo = codigo;
    return true;
}

// Relies on Codigo as guardarRegistro leaves it, so it belongs after a successful save. The title
// is handed over without the spaces around it.
void frmProyecto::devolverRegistro()
{
    // A project just created hands back its code and title alone.
    receptor().entregar(seleccion::Proyecto {Codigo, m_registro.trabajo.trimmed(), false, {}, {}});
}
