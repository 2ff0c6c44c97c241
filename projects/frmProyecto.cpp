#include "projects/frmProyecto.h"

#include "base/ayudaFecha.h"
#include "base/cajasTexto.h"
#include "base/comprobaciones.h"
#include "base/formatoNumeros.h"
#include "base/gestorVentanas.h"
#include "base/modFunciones.h"
#include "base/procedimiento.h"
#include "lists/datosSeleccion.h"
#include "lists/frmBuscarSeleccionar.h"
#include "lists/modeloLista.h"
#include "people/datosProfesionales.h"
#include "platform/db/connection.h"
#include "platform/db/error.h"
#include "platform/ui/dialogservice.h"
#include "platform/ui/maskeddateedit.h"
#include "platform/ui/textlimit.h"
#include "platform/ui/twips.h"
#include "projects/datosProyectos.h"
#include "projects/frmOpcionesArquitecto.h"
#include "projects/listaArquitectos.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QStyle>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

using namespace listaArquitectos;
using platform::ui::MaskedDateEdit;

const QString Formulario = QStringLiteral("frmProyecto");
const QString Si = QStringLiteral("SI");
const QString No = QStringLiteral("NO");

QString clave(const QString& codigo)
{
    return QStringLiteral("K") + codigo;
}

// A box that only pickers fill: locked, out of the tab order, on the button face.
template<typename Caja> void soloLectura(Caja* caja)
{
    caja->setReadOnly(true);
    caja->setFocusPolicy(Qt::NoFocus);
    QPalette paleta = caja->palette();
    paleta.setColor(QPalette::Base, paleta.color(QPalette::Button));
    caja->setPalette(paleta);
}

QPlainTextEdit* cajaNombres(QWidget* padre, const QString& nombre, int maximo)
{
    auto* caja = new QPlainTextEdit(padre);
    caja->setObjectName(nombre);
    caja->setFixedHeight(platform::ui::twipsY(615));
    soloLectura(caja);
    if (maximo > 0) {
        QObject::connect(caja, &QPlainTextEdit::textChanged, caja, [caja, maximo] {
            if (caja->toPlainText().size() > maximo)
                caja->setPlainText(caja->toPlainText().left(maximo));
        });
    }
    return caja;
}

QLabel* oculta(QWidget* padre, const QString& nombre)
{
    auto* etiqueta = new QLabel(padre);
    etiqueta->setObjectName(nombre);
    etiqueta->hide();
    return etiqueta;
}

QLabel* titulo(QWidget* padre, int indice, const QString& texto)
{
    auto* etiqueta = new QLabel(texto, padre);
    etiqueta->setObjectName(QStringLiteral("lbl_Titulo_%1").arg(indice));
    return etiqueta;
}

QLineEdit* caja(QWidget* padre, const QString& nombre, int maximo)
{
    return cajasTexto::caja(padre, nombre, maximo);
}

QTreeView* vistaLista(QWidget* padre, const QString& nombre, ModeloLista* modelo)
{
    auto* vista = new QTreeView(padre);
    vista->setObjectName(nombre);
    vista->setModel(modelo);
    vista->setRootIsDecorated(false);
    vista->setUniformRowHeights(true);
    vista->setSelectionBehavior(QAbstractItemView::SelectRows);
    vista->setSelectionMode(QAbstractItemView::SingleSelection);
    vista->setEditTriggers(QAbstractItemView::NoEditTriggers);
    const auto& columnas = modelo->columnas();
    for (int i = 0; i < columnas.size(); ++i)
        vista->header()->resizeSection(i, platform::ui::twipsX(columnas.at(i).anchoTwips));
    platform::ui::widenSectionsToCaptions(vista->header());
    return vista;
}

// A code list written as the labels hold it: joined with "," and no trailing separator.
QString juntar(const QList<datosProyectos::Persona>& personas, QString datosProyectos::Persona::*campo,
               const QString& separador)
{
    QStringList partes;
    for (const auto& p : personas)
        partes.append(p.*campo);
    const QString texto = partes.join(separador);
    return texto.trimmed().isEmpty() ? QString() : texto;
}

QStringList trozos(const QString& codigos)
{
    const QString limpio = codigos.trimmed();
    if (limpio.isEmpty())
        return {};
    return limpio.split(QLatin1Char(','));
}

} // namespace

frmProyecto::frmProyecto(QWidget* parent)
    : VentanaPersona({Formulario, QStringLiteral("Proyecto dado de alta correctamente"),
                      QStringLiteral("Datos del proyecto modificados correctamente"),
                      QStringLiteral("No se han podido cargar los datos del proyecto seleccionado"),
                      QStringLiteral("No se han podido cargar los datos del proyecto"), &listasMenu::proyectos()},
                     parent)
    , m_arquitectos(new ModeloLista(this))
    , m_codigosArquitectos(new ModeloLista(this))
    , m_receptores({
          seleccion::Receptor::de(this, &frmProyecto::arquitectoElegido),
          seleccion::Receptor::de(this, &frmProyecto::autoresElegidos),
          seleccion::Receptor::de(this, &frmProyecto::clienteElegido),
          seleccion::Receptor(),
          seleccion::Receptor::de(this, &frmProyecto::aparejadoresElegidos),
          seleccion::Receptor::de(this, &frmProyecto::constructoresElegidos),
          seleccion::Receptor::de(this, &frmProyecto::coordinadorElegido),
      })
{
    construirVentana();
}

frmProyecto::~frmProyecto() = default;

QToolButton* frmProyecto::boton(const QString& nombre, const QString& consejo)
{
    auto* b = new QToolButton(this);
    b->setObjectName(nombre);
    b->setToolTip(consejo);
    b->setAutoRaise(true);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

void frmProyecto::construirVentana()
{
    preparar(*m_arquitectos);
    m_codigosArquitectos->establecerColumnas({{QStringLiteral("NumCol"), 1440}});

    const QStringList consejosBuscar = {QStringLiteral("Añadir arquitecto"),
                                        QStringLiteral("Añadir autor del proyecto"),
                                        QStringLiteral("Añadir cliente"),
                                        QStringLiteral("Añadir representante"),
                                        QStringLiteral("Añadir aparejador"),
                                        QStringLiteral("Añadir constructor"),
                                        QStringLiteral("Añadir redactor del Estudio de Seguridad y Salud")};
    const QStringList consejosBorrar = {QStringLiteral("Eliminar arquitecto"),
                                        QStringLiteral("Limpiar datos autor proyecto"),
                                        QStringLiteral("Limpiar datos cliente"),
                                        QStringLiteral("Limpiar datos representante"),
                                        QStringLiteral("Limpiar datos aparejador"),
                                        QStringLiteral("Limpiar datos constructor"),
                                        QStringLiteral("Limpiar datos redactor del Estudio de Seguridad y Salud")};
    for (int i = 0; i < 7; ++i) {
        img_Buscar[size_t(i)] = boton(QStringLiteral("img_Buscar_%1").arg(i), consejosBuscar.at(i));
        img_Buscar[size_t(i)]->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
        img_Borrar[size_t(i)] = boton(QStringLiteral("img_Borrar_%1").arg(i), consejosBorrar.at(i));
        img_Borrar[size_t(i)]->setIcon(style()->standardIcon(QStyle::SP_DialogDiscardButton));
        connect(img_Buscar[size_t(i)], &QToolButton::clicked, this, [this, i] {
            procedimiento::ejecutar(Formulario, QStringLiteral("img_Buscar_Click"), [this, i] { img_Buscar_Click(i); });
        });
        connect(img_Borrar[size_t(i)], &QToolButton::clicked, this, [this, i] {
            procedimiento::ejecutar(Formulario, QStringLiteral("img_Borrar_Click"), [this, i] { img_Borrar_Click(i); });
        });
    }
    // The representative comes and goes with the client.
    img_Buscar[3]->hide();
    img_Borrar[3]->hide();

    auto* capas = new QVBoxLayout(contenido());
    capas->setContentsMargins(0, 0, 0, 0);
    capas->addWidget(construirDatosGenerales());

    mst_1 = new QTabWidget(contenido());
    mst_1->setObjectName(QStringLiteral("mst_1"));
    mst_1->addTab(construirArquitectos(), QStringLiteral("Arquitectos"));
    mst_1->addTab(construirOtrosAgentes(), QStringLiteral("Otros agentes"));
    capas->addWidget(mst_1);

    // The date help, hidden until a date box has the focus.
    shp_Ayuda = new AyudaFecha(contenido(), Formulario);
    shp_Ayuda->vigilar(msk_FechaVisado);
    shp_Ayuda->vigilar(msk_FechaFinDeObra);
    capas->addWidget(shp_Ayuda);

    QStringList comprobados
        = {QStringLiteral("txt_Trabajo"),       QStringLiteral("txt_Emplazamiento"), QStringLiteral("txt_Municipio"),
           QStringLiteral("cbo_Provincia"),     QStringLiteral("txt_NumExpediente"), QStringLiteral("msk_FechaVisado"),
           QStringLiteral("msk_FechaFinDeObra")};
    for (int i = 0; i < 4; ++i)
        comprobados.append(QStringLiteral("chk_Fase_%1").arg(i));
    comprobados += QStringList {QStringLiteral("txt_Notas"),
                                QStringLiteral("txt_AutorProyecto"),
                                QStringLiteral("txt_Cliente"),
                                QStringLiteral("txt_Representante"),
                                QStringLiteral("txt_RepresentacionOstentada"),
                                QStringLiteral("txt_Aparejador"),
                                QStringLiteral("txt_Constructor"),
                                QStringLiteral("txt_CoordinadorSyS")};

    setTabOrder(txt_Trabajo, txt_Emplazamiento);
    setTabOrder(txt_Emplazamiento, txt_Municipio);
    setTabOrder(txt_Municipio, cbo_Provincia);
    setTabOrder(cbo_Provincia, txt_NumExpediente);
    setTabOrder(txt_NumExpediente, msk_FechaVisado);
    setTabOrder(msk_FechaVisado, msk_FechaFinDeObra);
    setTabOrder(msk_FechaFinDeObra, chk_Fase[0]);
    for (size_t i = 1; i < 4; ++i)
        setTabOrder(chk_Fase[i - 1], chk_Fase[i]);
    setTabOrder(chk_Fase[3], txt_Notas);
    setTabOrder(txt_Notas, lvw_Arquitectos);
    setTabOrder(lvw_Arquitectos, cmd_Guardar);
    setTabOrder(cmd_Guardar, cmd_Cerrar);

    terminarConstruccion(comprobados);
}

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
    txt_NumExpediente = caja(Frame1, QStringLiteral("txt_NumExpediente"), 15);
    // Digits and at most one minus sign, anywhere in the number.
    txt_NumExpediente->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*-?[0-9]*")), txt_NumExpediente));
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
    expediente->setRowStretch(3, 1);

    auto* fra_2 = new QGroupBox(QStringLiteral("Fases encargadas"), fra_DatosGenerales);
    fra_2->setObjectName(QStringLiteral("fra_2"));
    fra_2->setStyleSheet(QStringLiteral("QGroupBox#fra_2::title { color: #800000; }"));
    auto* fases = new QGridLayout(fra_2);
    const QStringList nombresFases = {QStringLiteral("Misión completa"), QStringLiteral("Misión parcial"),
                                      QStringLiteral("Redacción Estudio / Estudio Básico de Seguridad y Salud"),
                                      QStringLiteral("Coordinación de Seguridad en obra")};
    for (int i = 0; i < 4; ++i) {
        chk_Fase[size_t(i)] = new QCheckBox(nombresFases.at(i), fra_2);
        chk_Fase[size_t(i)]->setObjectName(QStringLiteral("chk_Fase_%1").arg(i));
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

    for (QWidget* w : {static_cast<QWidget*>(txt_Trabajo), static_cast<QWidget*>(txt_Emplazamiento),
                       static_cast<QWidget*>(msk_FechaVisado), static_cast<QWidget*>(msk_FechaFinDeObra)})
        w->installEventFilter(this);
    return fra_DatosGenerales;
}

QWidget* frmProyecto::construirArquitectos()
{
    auto* pagina = new QWidget;
    auto* capas = new QVBoxLayout(pagina);

    auto* fra_4 = new QFrame(pagina);
    fra_4->setObjectName(QStringLiteral("fra_4"));
    auto* lista = new QGridLayout(fra_4);
    lvw_Arquitectos = vistaLista(fra_4, QStringLiteral("lvw_Arquitectos"), m_arquitectos);
    lvw_Arquitectos->setToolTip(QStringLiteral("Haga doble clic para acceder a las propiedades del arquitecto"));
    lvw_CodigosArquitectos = vistaLista(fra_4, QStringLiteral("lvw_CodigosArquitectos"), m_codigosArquitectos);
    lvw_CodigosArquitectos->hide();
    img_Porcentajes = boton(QStringLiteral("img_Porcentajes"),
                            QStringLiteral("Repartir proporcionalmente el porcentaje de participación entre todos los "
                                           "arquitectos"));
    img_Porcentajes->setIcon(style()->standardIcon(QStyle::SP_BrowserReload));
    auto* herramientas = new QVBoxLayout;
    herramientas->addWidget(img_Buscar[0]);
    herramientas->addWidget(img_Borrar[0]);
    herramientas->addWidget(img_Porcentajes);
    herramientas->addStretch();
    auto* img_Aviso = new QLabel(fra_4);
    img_Aviso->setObjectName(QStringLiteral("img_Aviso"));
    img_Aviso->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(16, 16));
    auto* lbl_Aviso
        = new QLabel(QStringLiteral("Si incluye su sociedad, no olvide marcarla (haciendo doble clic en ella) y "
                                    "seleccionar los arquitectos incluidos en la lista que pertenezcan a ella"),
                     fra_4);
    lbl_Aviso->setObjectName(QStringLiteral("lbl_Aviso"));
    lbl_Aviso->setWordWrap(true);
    lbl_Aviso->setStyleSheet(QStringLiteral("color: #000080;"));
    lista->addWidget(lvw_Arquitectos, 0, 0, 1, 2);
    lista->addLayout(herramientas, 0, 2);
    lista->addWidget(img_Aviso, 1, 0);
    lista->addWidget(lbl_Aviso, 1, 1);
    lista->setColumnStretch(1, 1);
    capas->addWidget(fra_4, 1);

    auto* fra_7 = new QFrame(pagina);
    fra_7->setObjectName(QStringLiteral("fra_7"));
    auto* autores = new QHBoxLayout(fra_7);
    txt_AutorProyecto = caja(fra_7, QStringLiteral("txt_AutorProyecto"), 255);
    soloLectura(txt_AutorProyecto);
    autores->addWidget(titulo(fra_7, 20, QStringLiteral("Autor proyecto")));
    autores->addWidget(txt_AutorProyecto, 1);
    autores->addWidget(img_Buscar[1]);
    autores->addWidget(img_Borrar[1]);
    capas->addWidget(fra_7);

    connect(img_Porcentajes, &QToolButton::clicked, this, [this] {
        procedimiento::ejecutar(Formulario, QStringLiteral("img_Porcentajes_Click"),
                                [this] { img_Porcentajes_Click(); });
    });
    connect(lvw_Arquitectos, &QTreeView::doubleClicked, this, [this] {
        procedimiento::ejecutar(Formulario, QStringLiteral("lvw_Arquitectos_DblClick"),
                                [this] { lvw_Arquitectos_DblClick(); });
    });
    connect(m_arquitectos, &ModeloLista::dataChanged, this,
            [this](const QModelIndex& desde, const QModelIndex&, const QList<int>& roles) {
                if (!m_rellenando && roles.contains(Qt::CheckStateRole))
                    lvw_Arquitectos_ItemCheck(desde.row());
            });
    return pagina;
}

// One person field of the second tab: its title, its box and its two buttons.
void frmProyecto::filaPersona(QGridLayout* rejilla, int fila, QLabel* rotulo, QWidget* nombres, int indice)
{
    rejilla->addWidget(rotulo, fila, 0);
    rejilla->addWidget(nombres, fila, 1);
    rejilla->addWidget(img_Buscar[size_t(indice)], fila, 2);
    rejilla->addWidget(img_Borrar[size_t(indice)], fila, 3);
}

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
    lbl_CodCliente = oculta(fra_5, QStringLiteral("lbl_CodCliente"));
    lbl_NIFCliente = oculta(fra_5, QStringLiteral("lbl_NIFCliente"));
    lbl_CodRepresentante = oculta(fra_5, QStringLiteral("lbl_CodRepresentante"));
    lbl_NIFRepresentante = oculta(fra_5, QStringLiteral("lbl_NIFRepresentante"));
    filaPersona(cliente, 0, titulo(fra_5, 21, QStringLiteral("Cliente")), txt_Cliente, 2);
    filaPersona(cliente, 1, titulo(fra_5, 22, QStringLiteral("Representante")), txt_Representante, 3);
    cliente->addWidget(titulo(fra_5, 23, QStringLiteral("Representación ostentada")), 2, 0);
    cliente->addWidget(txt_RepresentacionOstentada, 2, 1);
    cliente->setRowStretch(3, 1);

    auto* fra_6 = new QFrame(fra_Personas_2);
    fra_6->setObjectName(QStringLiteral("fra_6"));
    auto* otros = new QGridLayout(fra_6);
    txt_Aparejador = cajaNombres(fra_6, QStringLiteral("txt_Aparejador"), 100);
    txt_Constructor = cajaNombres(fra_6, QStringLiteral("txt_Constructor"), 100);
    txt_CoordinadorSyS = cajaNombres(fra_6, QStringLiteral("txt_CoordinadorSyS"), 0);
    lbl_ClaveAparejador = oculta(fra_6, QStringLiteral("lbl_ClaveAparejador"));
    lbl_CodAparejador = oculta(fra_6, QStringLiteral("lbl_CodAparejador"));
    lbl_CodConstructor = oculta(fra_6, QStringLiteral("lbl_CodConstructor"));
    lbl_CodCoordinadorSyS = oculta(fra_6, QStringLiteral("lbl_CodCoordinadorSyS"));
    filaPersona(otros, 0, titulo(fra_6, 24, QStringLiteral("Aparejador / Arq. Técnico")), txt_Aparejador, 4);
    filaPersona(otros, 1, titulo(fra_6, 25, QStringLiteral("Constructor")), txt_Constructor, 5);
    filaPersona(otros, 2, titulo(fra_6, 5, QStringLiteral("Redactor del Estudio de Seg. y Salud")), txt_CoordinadorSyS,
                6);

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
            c->setToolTip(c->text());
        }
    } else if (evento->type() == QEvent::FocusOut && (objeto == msk_FechaVisado || objeto == msk_FechaFinDeObra)) {
        procedimiento::ejecutar(Formulario, objeto->objectName() + QStringLiteral("_LostFocus"),
                                [this, objeto] { ordenarFecha(static_cast<MaskedDateEdit*>(objeto)); });
    }
    return VentanaPersona::eventFilter(objeto, evento);
}

// A date typed with places left open (1_/5_/2005) is written back whole (01/05/2005).
void frmProyecto::ordenarFecha(MaskedDateEdit* caja)
{
    if (caja->isBlank())
        return;
    const QString sinHuecos = caja->maskedText().remove(QLatin1Char('_'));
    const QDate fecha = QDate::fromString(sinHuecos, QStringLiteral("d/M/yyyy"));
    if (fecha.isValid())
        caja->setText(fecha.toString(QStringLiteral("dd/MM/yyyy")));
}

// --- Loading -------------------------------------------------------------------------------------

void frmProyecto::cargarListas(platform::db::Connection& conexion)
{
    cbo_Provincia->addItems(datosProfesionales::provincias(conexion, datosProfesionales::ListaProvincias::Proyectos));
    cbo_Provincia->setEditText(QString());
}

void frmProyecto::agregarArquitecto(const QString& codigo, const QString& nombre, const QString& numCol,
                                    const QString& porcentaje, const QString& esAutor, bool marcada, bool propia)
{
    const QString k = clave(codigo);
    if (m_arquitectos->contiene(k))
        throw platform::Error(platform::errors::DatabaseCommand,
                              QStringLiteral("La clave '%1' ya se encuentra en la lista.").arg(k));
    FilaLista fila(k, {nombre, numCol, porcentaje, esAutor}, marcada);
    fila.color = propia ? Azul : Negro;
    m_rellenando = true;
    m_arquitectos->agregarFila(std::move(fila));
    m_rellenando = false;
}

void frmProyecto::prepararAlta()
{
    auto& conexion = modFunciones::conexion();
    const auto configuracion = datosProyectos::leerConfiguracion(conexion);
    if (!configuracion) {
        procedimiento::aviso(
            QStringLiteral("No se han podido cargar los arquitectos/sociedad desde la configuración del programa"),
            this);
        return;
    }
    if (configuracion->codigoSociedad.isValid()) {
        if (const auto sociedad = datosProyectos::leerArquitecto(conexion, configuracion->codigoSociedad.toString()))
            agregarArquitecto(sociedad->codigo, sociedad->nombre, sociedad->numColegiado, QString(), No, false, true);
    }
    for (const QVariant& codigo : configuracion->codigosArquitectos) {
        if (!codigo.isValid())
            continue;
        if (const auto arquitecto = datosProyectos::leerArquitecto(conexion, codigo.toString()))
            agregarArquitecto(arquitecto->codigo, arquitecto->nombre, arquitecto->numColegiado, QString(), No, true,
                              false);
    }
    calcularPorcentajesParticipacion(*m_arquitectos);
}

platform::db::RecordSnapshot frmProyecto::instantaneaRegistro(platform::db::Connection& conexion) const
{
    return platform::db::RecordSnapshot::take(conexion, QStringLiteral("Proyectos_A"), QStringLiteral("PryCod"),
                                              Codigo);
}

bool frmProyecto::cargarRegistro(platform::db::Connection& conexion)
{
    const auto proyecto = datosProyectos::leerProyecto(conexion, Codigo);
    if (!proyecto)
        return false;
    txt_Trabajo->setText(proyecto->trabajo);
    txt_Emplazamiento->setText(proyecto->emplazamiento);
    txt_Municipio->setText(proyecto->municipio);
    cbo_Provincia->setEditText(proyecto->provincia);
    txt_NumExpediente->setText(proyecto->numExpediente);
    msk_FechaVisado->setText(datosProyectos::textoDeFecha(proyecto->fechaVisado));
    msk_FechaFinDeObra->setText(datosProyectos::textoDeFecha(proyecto->fechaFinDeObra));
    for (size_t i = 0; i < 4; ++i)
        chk_Fase[i]->setChecked(proyecto->fases[i]);
    txt_Notas->setPlainText(proyecto->notas);

    if (proyecto->codigoCliente) {
        if (const auto cliente = datosProyectos::leerCliente(conexion, *proyecto->codigoCliente)) {
            lbl_CodCliente->setText(cliente->codigo);
            lbl_NIFCliente->setText(cliente->nif);
            txt_Cliente->setPlainText(cliente->nombre);
        } else {
            procedimiento::aviso(QStringLiteral("No se han podido cargar los datos del cliente"), this);
        }
    }
    if (proyecto->codigoRepresentante) {
        if (const auto representante = datosProyectos::leerRepresentante(conexion, *proyecto->codigoRepresentante)) {
            lbl_CodRepresentante->setText(representante->codigo);
            lbl_NIFRepresentante->setText(representante->nif);
            txt_Representante->setPlainText(representante->nombre);
            txt_RepresentacionOstentada->setText(representante->representacion);
        } else {
            procedimiento::aviso(QStringLiteral("No se han podido cargar los datos del representante"), this);
        }
    }
    const auto aparejadores = datosProyectos::aparejadores(conexion, Codigo);
    lbl_ClaveAparejador->setText(juntar(aparejadores, &datosProyectos::Persona::codigo, QStringLiteral(",")));
    lbl_CodAparejador->setText(juntar(aparejadores, &datosProyectos::Persona::numColegiado, QStringLiteral(",")));
    txt_Aparejador->setPlainText(juntar(aparejadores, &datosProyectos::Persona::nombre, QStringLiteral(", ")));
    const auto constructores = datosProyectos::constructores(conexion, Codigo);
    lbl_CodConstructor->setText(juntar(constructores, &datosProyectos::Persona::codigo, QStringLiteral(",")));
    txt_Constructor->setPlainText(juntar(constructores, &datosProyectos::Persona::nombre, QStringLiteral(", ")));

    if (proyecto->codigoSeguridadSalud) {
        if (const auto coordinador = datosProyectos::leerArquitecto(conexion, *proyecto->codigoSeguridadSalud)) {
            lbl_CodCoordinadorSyS->setText(coordinador->codigo);
            txt_CoordinadorSyS->setPlainText(coordinador->nombre);
        } else {
            procedimiento::aviso(
                QStringLiteral("No se han podido cargar los datos del coordinador de seguridad y salud"), this);
        }
    }

    for (const auto& enlace : datosProyectos::arquitectos(conexion, Codigo)) {
        const auto arquitecto = datosProyectos::leerArquitecto(conexion, enlace.codigo);
        if (!arquitecto) {
            procedimiento::aviso(
                QStringLiteral("No se han podido obtener los datos de uno de los arquitectos asociado al proyecto"),
                this);
            continue;
        }
        QString porcentaje;
        if (!enlace.porcentaje.trimmed().isEmpty()) {
            const auto valor
                = formatoNumeros::leer(enlace.porcentaje.trimmed().replace(QLatin1Char('.'), QLatin1Char(',')));
            porcentaje = valor ? formatoPorcentaje(*valor) : enlace.porcentaje;
        }
        agregarArquitecto(arquitecto->codigo, arquitecto->nombre, enlace.numCol, porcentaje, enlace.esAutor ? Si : No,
                          enlace.perteneceSociedad, enlace.esPropiaSociedad);
    }

    QStringList nombresAutores;
    for (const QString& codigo : datosProyectos::autores(conexion, Codigo)) {
        const auto autor = datosProyectos::leerArquitecto(conexion, codigo);
        if (!autor) {
            procedimiento::aviso(
                QStringLiteral("No se han podido obtener los datos de uno de los arquitectos autores del proyecto"),
                this);
            continue;
        }
        m_codigosArquitectos->agregarFila({clave(autor->codigo), {autor->codigo}});
        nombresAutores.append(autor->nombre);
    }
    txt_AutorProyecto->setText(nombresAutores.join(QStringLiteral(", ")));

    txt_Trabajo->setToolTip(txt_Trabajo->text());
    txt_Emplazamiento->setToolTip(txt_Emplazamiento->text());
    return true;
}

// The architects list as the unsaved-changes check sees it: each row by key, its texts and its tick,
// but not which row is the own company.
QString frmProyecto::estadoComparado() const
{
    QStringList filas;
    for (int i = 0; i < m_arquitectos->numeroFilas(); ++i) {
        const FilaLista& f = m_arquitectos->fila(i);
        filas.append(QStringList {f.clave, f.texto(Nombre), f.texto(NumCol), f.texto(Porcentaje), f.texto(EsAutor),
                                  f.marcada ? QStringLiteral("1") : QStringLiteral("0")}
                         .join(QChar(0x1f)));
    }
    filas.sort();
    return filas.join(QChar(0x1e));
}

// --- Pickers ------------------------------------------------------------------------------------

void frmProyecto::img_Buscar_Click(int indice)
{
    struct Picker
    {
        const char* tipo;
        const char* origen;
        const char* titulo;
        void (frmProyecto::*marcar)();
    };
    static const Picker pickers[] = {
        {"ARQUITECTOS", "FRMPROYECTO_ARQUITECTO", "Buscar arquitecto", nullptr},
        {"ARQUITECTOS_AUTORES", "FRMPROYECTO_AUTOR", "Seleccionar arquitectos autores del proyecto",
         &frmProyecto::seleccionarArquitectosAutores},
        {"CLIENTES", "FRMPROYECTO_CLIENTE", "Buscar cliente", nullptr},
        {nullptr, nullptr, nullptr, nullptr},
        {"APAREJADORES", "FRMPROYECTO_APAREJADOR", "Buscar arquitecto técnico", &frmProyecto::seleccionarAparejadores},
        {"CONTRATISTAS", "FRMPROYECTO_CONSTRUCTOR", "Buscar constructor", &frmProyecto::seleccionarConstructores},
        {"COORDINADOR_SS", "FRMPROYECTO_COORDINADOR", "Buscar coordinador Seguridad y Salud", nullptr},
    };
    if (indice < 0 || indice > 6)
        return;
    const Picker& p = pickers[indice];
    if (!p.tipo) {
        if (frmBuscarSeleccionar* abierta = frmBuscarSeleccionar::abierta(this))
            procedimiento::cerrarVentana(abierta);
        return;
    }
    PeticionSeleccion peticion;
    peticion.tipoLista = QString::fromUtf8(p.tipo);
    peticion.clave = QStringLiteral("SELECCIONAR_EN_PROYECTOS");
    peticion.titulo = QString::fromUtf8(p.titulo);
    peticion.origen = QString::fromUtf8(p.origen);
    peticion.receptor = m_receptores.at(std::size_t(indice));
    frmBuscarSeleccionar::abrir(this, peticion);
    if (p.marcar)
        (this->*p.marcar)();
}

seleccion::Respuesta frmProyecto::arquitectoElegido(const seleccion::Persona& arquitecto)
{
    const QString codigo = QString::number(arquitecto.codigo());
    if (m_arquitectos->contiene(clave(codigo))) {
        procedimiento::aviso(QStringLiteral(
            "El arquitecto seleccionado ya se encuentra incluido en la lista de arquitectos del proyecto"));
        return seleccion::Respuesta::Rechazada;
    }
    // Name, registration number, the share the user fills in, not an author.
    m_arquitectos->agregarFila({clave(codigo), {arquitecto.nombre, arquitecto.numero(), QString(), No}});
    return seleccion::Respuesta::Aceptada;
}

void frmProyecto::autoresElegidos(const QList<seleccion::Persona>& autores)
{
    m_codigosArquitectos->vaciar();
    QStringList nombres;
    for (const seleccion::Persona& autor : autores) {
        const QString codigo = QString::number(autor.codigo());
        nombres.append(autor.nombre);
        m_codigosArquitectos->agregarFila({clave(codigo), {codigo}});
    }
    txt_AutorProyecto->setText(nombres.join(QStringLiteral(", ")));
    // The author column follows the new author set exactly: an architect no longer ticked stops
    // being an author.
    for (int i = 0; i < m_arquitectos->numeroFilas(); ++i) {
        const QString codigo = m_arquitectos->fila(i).codigo();
        const bool autor = std::any_of(autores.cbegin(), autores.cend(), [&codigo](const seleccion::Persona& p) {
            return QString::number(p.codigo()).compare(codigo, Qt::CaseInsensitive) == 0;
        });
        m_arquitectos->establecerTexto(i, EsAutor, autor ? Si : No);
    }
}

void frmProyecto::clienteElegido(const seleccion::Persona& cliente)
{
    lbl_CodCliente->setText(QString::number(cliente.codigo()));
    lbl_NIFCliente->setText(cliente.nif());
    txt_Cliente->setPlainText(cliente.nombre);

    const datosSeleccion::RepresentacionCliente datos = datosSeleccion::leerRepresentacionCliente(cliente.codigo());
    if (const std::optional<QString> aviso = datosSeleccion::avisoRepresentacion(datos.estado)) {
        procedimiento::aviso(*aviso);
        return;
    }
    lbl_CodRepresentante->setText(datos.representante.codigo);
    lbl_NIFRepresentante->setText(datos.representante.nif);
    txt_Representante->setPlainText(datos.representante.nombre);
    txt_RepresentacionOstentada->setText(datos.representante.representacion);
}

void frmProyecto::aparejadoresElegidos(const QList<seleccion::Persona>& aparejadores)
{
    QStringList codigos;
    QStringList colegiados;
    QStringList nombres;
    for (const seleccion::Persona& aparejador : aparejadores) {
        codigos.append(QString::number(aparejador.codigo()));
        colegiados.append(aparejador.numero());
        nombres.append(aparejador.nombre);
    }
    lbl_ClaveAparejador->setText(codigos.join(u','));
    lbl_CodAparejador->setText(colegiados.join(u','));
    txt_Aparejador->setPlainText(nombres.join(QStringLiteral(", ")));
}

void frmProyecto::constructoresElegidos(const QList<seleccion::Persona>& constructores)
{
    QStringList codigos;
    QStringList nombres;
    for (const seleccion::Persona& constructor : constructores) {
        codigos.append(QString::number(constructor.codigo()));
        nombres.append(constructor.nombre);
    }
    lbl_CodConstructor->setText(codigos.join(u','));
    txt_Constructor->setPlainText(nombres.join(QStringLiteral(", ")));
}

void frmProyecto::coordinadorElegido(const seleccion::Persona& coordinador)
{
    lbl_CodCoordinadorSyS->setText(QString::number(coordinador.codigo()));
    txt_CoordinadorSyS->setPlainText(coordinador.nombre);
}

void frmProyecto::marcarEnSeleccion(const QStringList& claves)
{
    frmBuscarSeleccionar* seleccion = frmBuscarSeleccionar::abierta(this);
    if (!seleccion)
        return;
    ModeloLista& resultados = seleccion->modelo();
    for (const QString& k : claves) {
        const int posicion = resultados.posicion(k);
        if (posicion >= 0)
            resultados.marcar(posicion, true);
    }
}

void frmProyecto::marcarCodigos(const QString& codigos)
{
    QStringList claves;
    for (const QString& codigo : trozos(codigos))
        claves.append(clave(codigo));
    marcarEnSeleccion(claves);
}

void frmProyecto::seleccionarArquitectosAutores()
{
    procedimiento::ejecutar(Formulario, QStringLiteral("seleccionarArquitectosAutores"), [this] {
        // Without authors yet, the project's architects are proposed.
        const ModeloLista& origen
            = txt_AutorProyecto->text().remove(QLatin1Char(' ')).isEmpty() ? *m_arquitectos : *m_codigosArquitectos;
        QStringList claves;
        for (int i = 0; i < origen.numeroFilas(); ++i)
            claves.append(origen.fila(i).clave);
        marcarEnSeleccion(claves);
    });
}

void frmProyecto::seleccionarAparejadores()
{
    procedimiento::ejecutar(Formulario, QStringLiteral("seleccionarAparejadores"),
                            [this] { marcarCodigos(lbl_ClaveAparejador->text()); });
}

void frmProyecto::seleccionarConstructores()
{
    procedimiento::ejecutar(Formulario, QStringLiteral("seleccionarConstructores"),
                            [this] { marcarCodigos(lbl_CodConstructor->text()); });
}

bool frmProyecto::preguntar(const QString& texto, bool noPorDefecto)
{
    return platform::ui::message(texto, platform::ui::Buttons::YesNo, platform::ui::Icon::Question,
                                 QStringLiteral("Pregunta"),
                                 noPorDefecto ? platform::ui::Button::No : platform::ui::Button::None, this)
        == platform::ui::Button::Yes;
}

void frmProyecto::img_Borrar_Click(int indice)
{
    switch (indice) {
    case 0: {
        if (m_arquitectos->numeroFilas() == 0) {
            procedimiento::aviso(QStringLiteral("La lista de arquitectos está vacía"), this);
            return;
        }
        const QModelIndex actual = lvw_Arquitectos->currentIndex();
        if (!actual.isValid())
            return;
        const int fila = actual.row();
        if (!preguntar(QStringLiteral("¿Realmente desea eliminar el arquitecto ")
                       + m_arquitectos->fila(fila).texto(Nombre) + QStringLiteral("?")))
            return;
        std::vector<FilaLista> quedan;
        for (int i = 0; i < m_arquitectos->numeroFilas(); ++i) {
            if (i != fila)
                quedan.push_back(m_arquitectos->fila(i));
        }
        m_rellenando = true;
        m_arquitectos->vaciar();
        m_arquitectos->agregarFilas(std::move(quedan));
        m_rellenando = false;
        break;
    }
    case 1:
        txt_AutorProyecto->clear();
        m_codigosArquitectos->vaciar();
        for (int i = 0; i < m_arquitectos->numeroFilas(); ++i)
            m_arquitectos->establecerTexto(i, EsAutor, No);
        break;
    case 2:
        for (QLabel* l : {lbl_CodCliente, lbl_NIFCliente, lbl_CodRepresentante, lbl_NIFRepresentante})
            l->clear();
        txt_Cliente->clear();
        txt_Representante->clear();
        txt_RepresentacionOstentada->clear();
        break;
    case 4:
        lbl_ClaveAparejador->clear();
        lbl_CodAparejador->clear();
        txt_Aparejador->clear();
        break;
    case 5:
        lbl_CodConstructor->clear();
        txt_Constructor->clear();
        break;
    case 6:
        lbl_CodCoordinadorSyS->clear();
        txt_CoordinadorSyS->clear();
        break;
    default:
        break;
    }
}

// --- The architects list ------------------------------------------------------------------------

void frmProyecto::img_Porcentajes_Click()
{
    calcularPorcentajesParticipacion(*m_arquitectos);
}

void frmProyecto::lvw_Arquitectos_ItemCheck(int fila)
{
    if (fila < 0 || fila >= m_arquitectos->numeroFilas())
        return;
    if (esPropiaSociedad(*m_arquitectos, fila) && m_arquitectos->fila(fila).marcada) {
        procedimiento::aviso(
            QStringLiteral("No se puede incluir a la propia sociedad como arquitecto perteneciente a ella misma"),
            this);
        m_arquitectos->marcar(fila, false);
    }
}

void frmProyecto::lvw_Arquitectos_DblClick()
{
    if (m_arquitectos->numeroFilas() == 0) {
        procedimiento::informacion(QStringLiteral("No hay arquitectos en la lista"), this);
        return;
    }
    const QModelIndex actual = lvw_Arquitectos->currentIndex();
    if (!actual.isValid()) {
        procedimiento::aviso(
            QStringLiteral("Por favor, seleccione un arquitecto para modificar su porcentaje de participación"), this);
        return;
    }
    const int fila = actual.row();
    auto* dialogo = new frmOpcionesArquitecto(*m_arquitectos, this);
    dialogo->ClaveElemento = m_arquitectos->fila(fila).clave;
    dialogo->cargar(m_arquitectos->fila(fila).texto(Porcentaje), esPropiaSociedad(*m_arquitectos, fila));
    dialogo->open();
}

// --- Validation ----------------------------------------------------------------------------------

void frmProyecto::volverALista()
{
    mst_1->setCurrentIndex(0);
    lvw_Arquitectos->setFocus();
}

bool frmProyecto::validarDatos()
{
    if (txt_Trabajo->text().trimmed().isEmpty()) {
        procedimiento::aviso(QStringLiteral("El campo 'Trabajo' es obligatorio.\r\nPor favor, escriba un valor"), this);
        txt_Trabajo->setFocus();
        return false;
    }

    // Shares are added in hundredths, as whole numbers, so that shares that make 100 are never
    // refused for a rounding of their binary values.
    qint64 centesimas = 0;
    bool alguna = false;
    for (int i = 0; i < m_arquitectos->numeroFilas(); ++i) {
        const QString parte = m_arquitectos->fila(i).texto(Porcentaje).trimmed();
        if (parte.isEmpty())
            continue;
        const auto valor = formatoNumeros::leer(parte);
        if (!valor)
            throw platform::Error(platform::errors::TypeMismatch, QStringLiteral("No coinciden los tipos"));
        centesimas += std::llround(*valor * 100.0);
        alguna = true;
    }
    if (m_arquitectos->numeroFilas() > 0 && (!alguna || centesimas != 10000)) {
        procedimiento::aviso(alguna ? QStringLiteral("La suma de los porcentajes de participación ha de ser 100.\r\n"
                                                     "Los porcentajes proporcionados suman: ")
                                     + formatoNumeros::texto(double(centesimas) / 100.0)
                                    : QStringLiteral("La suma de los porcentajes de participación ha de ser 100"),
                             this);
        volverALista();
        return false;
    }

    for (MaskedDateEdit* fecha : {msk_FechaVisado, msk_FechaFinDeObra}) {
        if (!modFunciones::validarFecha(fecha)) {
            fecha->setFocus();
            return false;
        }
    }

    const int sociedad = propiaSociedad(*m_arquitectos);
    for (int i = 0; i < m_arquitectos->numeroFilas(); ++i) {
        if (i != sociedad && m_arquitectos->fila(i).texto(Porcentaje).trimmed().isEmpty()) {
            if (preguntar(QStringLiteral("Se han hallado en la lista de arquitectos asociados al proyecto arquitectos "
                                         "sin porcentaje de participación.\r\n¿Desea incluir ahora el porcentaje de "
                                         "participación a estos arquitectos?"))) {
                lvw_Arquitectos->setFocus();
                return false;
            }
            break;
        }
    }

    auto& conexion = modFunciones::conexion();
    const platform::db::ConnectionGuard guardia(conexion, modFunciones::cadenaConexion);
    if (const auto configuracion = datosProyectos::leerConfiguracion(conexion);
        configuracion && configuracion->codigoSociedad.isValid()) {
        const int fila = m_arquitectos->posicion(clave(configuracion->codigoSociedad.toString()));
        if (fila >= 0 && !esPropiaSociedad(*m_arquitectos, fila)
            && preguntar(QStringLiteral("Ha incluido su sociedad pero no la marcado como tal en la lista de "
                                        "arquitectos.\r\n¿Desea marcar ahora su sociedad en la lista?"))) {
            lvw_Arquitectos->setFocus();
            return false;
        }
    }

    if (sociedad >= 0) {
        const auto filas = m_arquitectos->filasMarcadas();
        if (filas.isEmpty()
            && preguntar(QStringLiteral("Ha incluido su sociedad pero no ha seleccionado/incluido ningún arquitecto "
                                        "perteneciente a ella.\r\n¿Desea marcar/incluir ahora los arquitectos "
                                        "pertenecientes a su sociedad?"))) {
            lvw_Arquitectos->setFocus();
            return false;
        }
        for (int i = 0; i < m_arquitectos->numeroFilas(); ++i) {
            const FilaLista& f = m_arquitectos->fila(i);
            if (!f.marcada || datosProyectos::perteneceSociedad(conexion, f.codigo()))
                continue;
            if (!preguntar(QStringLiteral("Según los datos obtenidos de la Configuración, el arquitecto ")
                               + f.texto(Nombre)
                               + QStringLiteral(" no pertenece a la sociedad seleccionada.\r\n¿Desea continuar de "
                                                "todas maneras continuar con la operación?"),
                           true)) {
                lvw_Arquitectos->setFocus();
                return false;
            }
        }
    }
    return true;
}

// --- Save ----------------------------------------------------------------------------------------

bool frmProyecto::guardarRegistro(platform::db::Connection& conexion)
{
    datosProyectos::Proyecto p;
    p.trabajo = txt_Trabajo->text();
    p.emplazamiento = txt_Emplazamiento->text();
    p.municipio = txt_Municipio->text();
    p.provincia = cbo_Provincia->currentText();
    p.numExpediente = txt_NumExpediente->text();
    p.fechaVisado = datosProyectos::fechaDeCaja(msk_FechaVisado->maskedText());
    p.fechaFinDeObra = datosProyectos::fechaDeCaja(msk_FechaFinDeObra->maskedText());
    for (size_t i = 0; i < 4; ++i)
        p.fases[i] = chk_Fase[i]->isChecked();
    p.notas = txt_Notas->toPlainText();
    p.codigoCliente = datosProyectos::leerCodigo(lbl_CodCliente->text());
    p.cliente = txt_Cliente->toPlainText();
    p.codigoRepresentante = datosProyectos::leerCodigo(lbl_CodRepresentante->text());
    p.codigoSeguridadSalud = datosProyectos::leerCodigo(lbl_CodCoordinadorSyS->text());

    datosProyectos::Enlaces enlaces;
    const int sociedad = propiaSociedad(*m_arquitectos);
    for (int i = 0; i < m_arquitectos->numeroFilas(); ++i) {
        const FilaLista& f = m_arquitectos->fila(i);
        datosProyectos::ArquitectoProyecto a;
        a.codigo = f.codigo();
        a.numCol = f.texto(NumCol);
        a.porcentaje = f.texto(Porcentaje);
        a.esAutor = f.texto(EsAutor).trimmed().toUpper() == Si;
        a.perteneceSociedad = f.marcada;
        a.esPropiaSociedad = i == sociedad;
        enlaces.arquitectos.append(a);
    }
    if (sociedad >= 0)
        p.codigoPropiaSociedad = datosProyectos::leerCodigo(m_arquitectos->fila(sociedad).codigo());
    for (int i = 0; i < m_codigosArquitectos->numeroFilas(); ++i)
        enlaces.autores.append(m_codigosArquitectos->fila(i).texto(0));
    enlaces.aparejadores = trozos(lbl_ClaveAparejador->text());
    enlaces.constructores = trozos(lbl_CodConstructor->text());

    qint32 codigo = Codigo;
    if (!datosProyectos::guardarProyecto(conexion, p, esAlta(), codigo))
        return false;
    datosProyectos::reescribirEnlaces(conexion, codigo, enlaces);
    Codigo = codigo;
    return true;
}

void frmProyecto::devolverRegistro()
{
    static const std::pair<const char*, const char*> destinos[] = {
        {"FRMDATOSIMPRESOA1_PROYECTO", "frmDatosImpreso_A1"},
        {"FRMDATOSIMPRESOA2_PROYECTO", "frmDatosImpreso_A2"},
        {"FRMDATOSIMPRESOA3_PROYECTO", "frmDatosImpreso_A3"},
        {"FRMDATOSIMPRESOA4_PROYECTO", "frmDatosImpreso_A4"},
        {"FRMDATOSIMPRESOA5_PROYECTO", "frmDatosImpreso_A5"},
        {"FRMDATOSIMPRESOB1B3B4_PROYECTO", "frmDatosImpreso_B1_B3_B4"},
        {"FRMDATOSIMPRESOB2_PROYECTO", "frmDatosImpreso_B2"},
        {"FRMDATOSIMPRESOCFO_PROYECTO", "frmDatosImpreso_CertificadoFinObra"},
        {"FRMDATOSIMPRESOCSS_PROYECTO", "frmDatosImpreso_CSS"},
        {"FRMDATOSIMPRESOCDC_PROYECTO", "frmDatosImpreso_ComunicadoDireccionCoordinador"},
    };
    const auto destino = std::find_if(std::begin(destinos), std::end(destinos),
                                      [this](const auto& d) { return Origen == QLatin1String(d.first); });
    if (destino == std::end(destinos))
        return;
    QWidget* ventana = procedimiento::buscarVentana(this, QString::fromUtf8(destino->second));
    if (!ventana)
        return;
    const std::pair<const char*, QString> valores[]
        = {{"txt_CodProyecto", QString::number(Codigo)}, {"txt_Proyecto", txt_Trabajo->text().trimmed()}};
    for (const auto& [nombre, valor] : valores) {
        QWidget* control = ventana->findChild<QWidget*>(QString::fromUtf8(nombre));
        if (auto* caja = qobject_cast<QLineEdit*>(control))
            caja->setText(valor);
        else if (auto* etiqueta = qobject_cast<QLabel*>(control))
            etiqueta->setText(valor);
    }
}
