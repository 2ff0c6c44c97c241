#include "settings/frmConfiguracion.h"

#include "base/comprobaciones.h"
#include "base/filtroDecimal.h"
#include "base/formatoNumeros.h"
#include "base/procedimiento.h"
#include "platform/ui/textlimit.h"
#include "platform/ui/twips.h"
#include "resources/imagenes.h"
#include "settings/datosConfiguracion.h"
#include "settings/modeloCostes.h"

#include <QCloseEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>

#include <cmath>

using procedimiento::aviso;
using procedimiento::informacion;

namespace {

const QString Formulario = QStringLiteral("frmConfiguracion");
// 9435 x 6675 twips.
constexpr QSize Tamano(629, 445);

// Boxes that only the pickers fill: read-only, grey, left out of the Tab order.
void soloLectura(QWidget* caja, bool enOrdenDeTabulacion)
{
    if (auto* linea = qobject_cast<QLineEdit*>(caja))
        linea->setReadOnly(true);
    if (auto* texto = qobject_cast<QPlainTextEdit*>(caja))
        texto->setReadOnly(true);
    QPalette paleta = caja->palette();
    paleta.setColor(QPalette::Base, paleta.color(QPalette::Button));
    caja->setPalette(paleta);
    caja->setFocusPolicy(enOrdenDeTabulacion ? Qt::StrongFocus : Qt::ClickFocus);
}

// A box shows a stored value whole even when it is longer than what may be typed into it.
void mostrarTexto(QLineEdit* caja, const QString& texto)
{
    const int limite = platform::ui::lengthLimit(caja);
    if (const auto caracteres = platform::ui::characterCount(texto); limite > 0 && caracteres > limite)
        platform::ui::limitLength(caja, int(caracteres));
    caja->setText(texto);
}

QToolButton* imagen(QWidget* padre, const QString& nombre, const QIcon& icono, const QString& consejo)
{
    auto* boton = new QToolButton(padre);
    boton->setObjectName(nombre);
    boton->setIcon(icono);
    boton->setToolTip(consejo);
    boton->setAutoRaise(true);
    boton->setFocusPolicy(Qt::NoFocus);
    return boton;
}

QVariant valorNumerico(const QString& texto)
{
    const std::optional<double> numero = formatoNumeros::leer(texto);
    if (!numero)
        throw platform::Error(platform::errors::TypeMismatch, QStringLiteral("No coinciden los tipos"));
    if (std::trunc(*numero) == *numero && std::fabs(*numero) < 1e15)
        return qlonglong(*numero);
    return *numero;
}

} // namespace

frmConfiguracion::frmConfiguracion(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(Formulario);
    crearReceptores();
    construirVentana();
    Form_Load();
}

frmConfiguracion::~frmConfiguracion() = default;

// ---- layout ----

QLineEdit* frmConfiguracion::nuevaCaja(QLineEdit*& miembro, const QString& nombre, int limite)
{
    miembro = new QLineEdit(this);
    miembro->setObjectName(nombre);
    if (limite > 0)
        platform::ui::limitLength(miembro, limite);
    return miembro;
}

void frmConfiguracion::construirVentana()
{
    setWindowTitle(QStringLiteral("Configuración"));
    mst_1 = new QTabWidget(this);
    mst_1->setObjectName(QStringLiteral("mst_1"));
    mst_1->addTab(construirPestanaUsuarios(), QStringLiteral("Usuarios"));
    mst_1->addTab(construirPestanaParametros(), QStringLiteral("Parámetros"));
    mst_1->addTab(construirPestanaCostes(), QStringLiteral("Costes de referencia"));

    // Carried from the load to the save, never shown.
    nuevaCaja(txt_PaginaWeb, "txt_PaginaWeb", 100)->hide();
    auto* etiquetaPagina = new QLabel(QStringLiteral("Página web"), this);
    etiquetaPagina->hide();

    img_Aviso = new QLabel(this);
    img_Aviso->setObjectName(QStringLiteral("img_Aviso"));
    img_Aviso->hide();
    lbl_Aviso = new QLabel(this);
    lbl_Aviso->setObjectName(QStringLiteral("lbl_Aviso"));
    lbl_Aviso->setStyleSheet(QStringLiteral("color: red"));
    lbl_Aviso->hide();
    cmd_Guardar = new QPushButton(QStringLiteral("&Aceptar"), this);
    cmd_Guardar->setObjectName(QStringLiteral("cmd_Guardar"));
    cmd_Cerrar = new QPushButton(QStringLiteral("&Cancelar"), this);
    cmd_Cerrar->setObjectName(QStringLiteral("cmd_Cerrar"));

    auto* pie = new QHBoxLayout;
    pie->addWidget(img_Aviso);
    pie->addWidget(lbl_Aviso);
    pie->addStretch(1);
    pie->addWidget(cmd_Guardar);
    pie->addWidget(cmd_Cerrar);
    auto* principal = new QVBoxLayout(this);
    principal->addWidget(mst_1, 1);
    principal->addLayout(pie);

    for (QLineEdit* caja : {txt_NumColegiado_1, txt_NumColegiado_2, txt_NumColegiado_3, txt_NumColegiado_4,
                            txt_NumRegistro, txt_CodigoPostal, txt_Iva, txt_Irpf})
        modFunciones::admitirNumeros(caja, false, false);
    FiltroDecimal::instalar(txt_ModuloM, false);
    txt_NIF->installEventFilter(this);

    connect(cmd_Guardar, &QPushButton::clicked, this, &frmConfiguracion::cmd_Guardar_Click);
    connect(cmd_Cerrar, &QPushButton::clicked, this, &frmConfiguracion::cmd_Cerrar_Click);
}

QWidget* frmConfiguracion::construirPestanaUsuarios()
{
    auto* pestana = new QWidget(this);
    const QIcon buscar = style()->standardIcon(QStyle::SP_FileDialogContentsView);
    const QIcon borrar = style()->standardIcon(QStyle::SP_DialogResetButton);
    for (int i = 0; i < 5; ++i) {
        const bool esSociedad = i == 4;
        img_Buscar[std::size_t(i)] = imagen(pestana, QStringLiteral("img_Buscar_%1").arg(i), buscar,
                                            esSociedad ? QStringLiteral("Añadir sociedad")
                                                       : QStringLiteral("Añadir arquitecto %1").arg(i + 1));
        img_Borrar[std::size_t(i)] = imagen(pestana, QStringLiteral("img_Borrar_%1").arg(i), borrar,
                                            esSociedad ? QStringLiteral("Limpiar datos sociedad")
                                                       : QStringLiteral("Limpiar datos arquitecto %1").arg(i + 1));
        connect(img_Buscar[std::size_t(i)], &QToolButton::clicked, this, [this, i] { img_Buscar_Click(i); });
        connect(img_Borrar[std::size_t(i)], &QToolButton::clicked, this, [this, i] { img_Borrar_Click(i); });
    }

    auto* arquitectos = new QGroupBox(QStringLiteral("Arquitectos"), pestana);
    auto* rejillaArquitectos = new QGridLayout(arquitectos);
    QLineEdit** nombres[] = {&txt_Arquitecto_1, &txt_Arquitecto_2, &txt_Arquitecto_3, &txt_Arquitecto_4};
    QLineEdit** colegiados[] = {&txt_NumColegiado_1, &txt_NumColegiado_2, &txt_NumColegiado_3, &txt_NumColegiado_4};
    QLineEdit** codigos[] = {&txt_CodArq_1, &txt_CodArq_2, &txt_CodArq_3, &txt_CodArq_4};
    for (int i = 0; i < 4; ++i) {
        const QString n = QString::number(i + 1);
        rejillaArquitectos->addWidget(new QLabel(QStringLiteral("Arquitecto %1").arg(i + 1), arquitectos), i, 0);
        rejillaArquitectos->addWidget(nuevaCaja(*nombres[i], QStringLiteral("txt_Arquitecto_") + n, 100), i, 1);
        rejillaArquitectos->addWidget(new QLabel(QStringLiteral("Nº Colegiado"), arquitectos), i, 2);
        rejillaArquitectos->addWidget(nuevaCaja(*colegiados[i], QStringLiteral("txt_NumColegiado_") + n, 5), i, 3);
        rejillaArquitectos->addWidget(img_Buscar[std::size_t(i)], i, 4);
        rejillaArquitectos->addWidget(img_Borrar[std::size_t(i)], i, 5);
        nuevaCaja(*codigos[i], QStringLiteral("txt_CodArq_") + n, 0)->hide();
        (*colegiados[i])->setFixedWidth(50);
    }

    auto* sociedad = new QGroupBox(QStringLiteral("Sociedad"), pestana);
    auto* rejillaSociedad = new QGridLayout(sociedad);
    rejillaSociedad->addWidget(new QLabel(QStringLiteral("Sociedad profesional"), sociedad), 0, 0);
    rejillaSociedad->addWidget(nuevaCaja(txt_Sociedad, "txt_Sociedad", 50), 0, 1);
    rejillaSociedad->addWidget(new QLabel(QStringLiteral("Nº Registro"), sociedad), 0, 2);
    rejillaSociedad->addWidget(nuevaCaja(txt_NumRegistro, "txt_NumRegistro", 15), 0, 3);
    rejillaSociedad->addWidget(img_Buscar[4], 0, 4);
    rejillaSociedad->addWidget(img_Borrar[4], 0, 5);
    nuevaCaja(txt_CodSoc, "txt_CodSoc", 0)->hide();
    txt_NumRegistro->setFixedWidth(100);

    auto* contacto = new QGroupBox(QStringLiteral("Datos de contacto"), pestana);
    auto* rejillaContacto = new QGridLayout(contacto);
    const auto fila = [this, contacto, rejillaContacto](int f, int c, const char* etiqueta, QLineEdit*& miembro,
                                                        const char* nombre, int limite) {
        rejillaContacto->addWidget(new QLabel(QString::fromUtf8(etiqueta), contacto), f, c);
        rejillaContacto->addWidget(nuevaCaja(miembro, nombre, limite), f, c + 1);
    };
    fila(0, 0, "Domicilio", txt_Domicilio, "txt_Domicilio", 70);
    fila(0, 2, "NIF / CIF", txt_NIF, "txt_NIF", 15);
    img_Validar = imagen(contacto, QStringLiteral("img_Validar"), style()->standardIcon(QStyle::SP_DialogApplyButton),
                         QStringLiteral("Validar NIF/CIF"));
    img_Validar->hide();
    rejillaContacto->addWidget(img_Validar, 0, 4);
    fila(1, 0, "Código postal", txt_CodigoPostal, "txt_CodigoPostal", 5);
    fila(1, 2, "Municipio", txt_Municipio, "txt_Municipio", 50);
    fila(2, 0, "Provincia", txt_Provincia, "txt_Provincia", 25);
    fila(2, 2, "Teléfono", txt_Telefono, "txt_Telefono", 15);
    fila(3, 0, "Fax", txt_Fax, "txt_Fax", 15);
    fila(3, 2, "Teléfono móvil", txt_Movil, "txt_Movil", 15);
    fila(4, 0, "E-mail", txt_CorreoElectronico, "txt_CorreoElectronico", 100);

    for (QLineEdit* caja : cajasArquitecto())
        soloLectura(caja, false);
    for (QLineEdit* caja : cajasColegiado())
        soloLectura(caja, false);
    for (QLineEdit* caja : cajasContacto())
        soloLectura(caja, false);
    soloLectura(txt_Sociedad, false);
    soloLectura(txt_NumRegistro, false);

    auto* disposicion = new QVBoxLayout(pestana);
    disposicion->addWidget(arquitectos);
    disposicion->addWidget(sociedad);
    disposicion->addWidget(contacto);
    disposicion->addStretch();
    return pestana;
}

QWidget* frmConfiguracion::construirPestanaParametros()
{
    auto* pestana = new QWidget(this);
    auto* parametros = new QGroupBox(QStringLiteral("Parámetros"), pestana);
    auto* rejilla = new QGridLayout(parametros);
    rejilla->addWidget(new QLabel(QStringLiteral("Módulo M"), parametros), 0, 0);
    rejilla->addWidget(nuevaCaja(txt_ModuloM, "txt_ModuloM", 8), 0, 1);
    rejilla->addWidget(new QLabel(QStringLiteral("% IVA"), parametros), 1, 0);
    rejilla->addWidget(nuevaCaja(txt_Iva, "txt_Iva", 2), 1, 1);
    rejilla->addWidget(new QLabel(QStringLiteral("% IRPF"), parametros), 2, 0);
    rejilla->addWidget(nuevaCaja(txt_Irpf, "txt_Irpf", 2), 2, 1);
    rejilla->setColumnStretch(2, 1);
    txt_ModuloM->setFixedWidth(70);
    txt_Iva->setFixedWidth(30);
    txt_Irpf->setFixedWidth(30);

    auto* agencia = new QGroupBox(QStringLiteral("Agencia Tributaria"), pestana);
    auto* disposicionAgencia = new QVBoxLayout(agencia);
    disposicionAgencia->addWidget(
        new QLabel(QStringLiteral("Municipio de ubicación de la delegación de la Agencia Tributaria"), agencia));
    disposicionAgencia->addWidget(nuevaCaja(txt_UbicacionAgenciaTributaria, "txt_UbicacionAgenciaTributaria", 50));

    const auto carpeta = [this, pestana](const QString& titulo, QPlainTextEdit*& caja, const char* nombreCaja,
                                         QPushButton*& boton, const char* nombreBoton) {
        auto* grupo = new QGroupBox(pestana);
        auto* rejillaCarpeta = new QGridLayout(grupo);
        rejillaCarpeta->addWidget(new QLabel(titulo, grupo), 0, 0, 1, 2);
        caja = new QPlainTextEdit(grupo);
        caja->setObjectName(QString::fromLatin1(nombreCaja));
        caja->setTabChangesFocus(true);
        caja->setFixedHeight(caja->fontMetrics().lineSpacing() * 2 + 2 * caja->frameWidth() + 8);
        soloLectura(caja, true);
        boton = new QPushButton(QStringLiteral("Cambiar"), grupo);
        boton->setObjectName(QString::fromLatin1(nombreBoton));
        rejillaCarpeta->addWidget(caja, 1, 0);
        rejillaCarpeta->addWidget(boton, 1, 1, Qt::AlignTop);
        return grupo;
    };
    auto* baseDatos = carpeta(QStringLiteral("Ruta en la que se encuentra la base de datos del programa"), txt_RutaBD,
                              "txt_RutaBD", cmd_Cambiar, "cmd_Cambiar");
    auto* excel = carpeta(QStringLiteral("Ruta en la que se exportarán los documentos Excel"), txt_RutaExcel,
                          "txt_RutaExcel", cmd_CambiarRutaExcel, "cmd_CambiarRutaExcel");
    auto* pdf = carpeta(QStringLiteral("Ruta en la que se exportarán los documentos PDF"), txt_RutaPdf, "txt_RutaPdf",
                        cmd_CambiarRutaPDF, "cmd_CambiarRutaPDF");
    connect(cmd_Cambiar, &QPushButton::clicked, this, &frmConfiguracion::cmd_Cambiar_Click);
    connect(cmd_CambiarRutaExcel, &QPushButton::clicked, this, &frmConfiguracion::cmd_CambiarRutaExcel_Click);
    connect(cmd_CambiarRutaPDF, &QPushButton::clicked, this, &frmConfiguracion::cmd_CambiarRutaPdf_Click);

    const QWidget* orden[] = {txt_ModuloM, txt_Iva,           txt_Irpf,      txt_UbicacionAgenciaTributaria,
                              txt_RutaBD,  cmd_Cambiar,       txt_RutaExcel, cmd_CambiarRutaExcel,
                              txt_RutaPdf, cmd_CambiarRutaPDF};
    for (std::size_t i = 1; i < std::size(orden); ++i)
        setTabOrder(const_cast<QWidget*>(orden[i - 1]), const_cast<QWidget*>(orden[i]));

    auto* disposicion = new QVBoxLayout(pestana);
    auto* arriba = new QHBoxLayout;
    arriba->addWidget(parametros);
    arriba->addWidget(agencia, 1);
    disposicion->addLayout(arriba);
    disposicion->addWidget(baseDatos);
    disposicion->addWidget(excel);
    disposicion->addWidget(pdf);
    disposicion->addStretch();
    return pestana;
}

QWidget* frmConfiguracion::construirPestanaCostes()
{
    auto* pestana = new QWidget(this);
    m_costes = new ModeloCostes(this);
    lvw_CostesDeReferencia = new QTreeView(pestana);
    lvw_CostesDeReferencia->setObjectName(QStringLiteral("lvw_CostesDeReferencia"));
    lvw_CostesDeReferencia->setModel(m_costes);
    lvw_CostesDeReferencia->setRootIsDecorated(false);
    lvw_CostesDeReferencia->setUniformRowHeights(true);
    lvw_CostesDeReferencia->setSelectionBehavior(QAbstractItemView::SelectRows);
    lvw_CostesDeReferencia->setSelectionMode(QAbstractItemView::SingleSelection);
    lvw_CostesDeReferencia->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lvw_CostesDeReferencia->setAllColumnsShowFocus(true);
    QHeaderView* cabecera = lvw_CostesDeReferencia->header();
    cabecera->setSectionsClickable(true);
    cabecera->setStretchLastSection(false);
    const int anchos[] = {800, 2400, 3100, 650, 650}; // twips
    for (int i = 0; i < ModeloCostes::numeroColumnas; ++i)
        cabecera->resizeSection(i, platform::ui::twipsX(anchos[i]));
    platform::ui::widenSectionsToCaptions(cabecera);
    connect(cabecera, &QHeaderView::sectionClicked, this, &frmConfiguracion::lvw_CostesDeReferencia_ColumnClick);
    connect(lvw_CostesDeReferencia, &QTreeView::doubleClicked, this,
            &frmConfiguracion::lvw_CostesDeReferencia_DblClick);

    tlb_BotoneraCostes = new QToolBar(pestana);
    tlb_BotoneraCostes->setObjectName(QStringLiteral("tlb_BotoneraCostes"));
    const std::pair<QStyle::StandardPixmap, const char*> botones[] = {
        {QStyle::SP_FileIcon, "Añadir"},
        {QStyle::SP_FileDialogDetailedView, "Modificar"},
        {QStyle::SP_TrashIcon, "Eliminar"},
    };
    int indice = 0;
    for (const auto& [icono, consejo] : botones) {
        ++indice;
        QAction* accion = tlb_BotoneraCostes->addAction(style()->standardIcon(icono), QString::fromUtf8(consejo));
        accion->setObjectName(QStringLiteral("tlb_BotoneraCostes_%1").arg(indice));
        accion->setToolTip(QString::fromUtf8(consejo));
        connect(accion, &QAction::triggered, this, [this, indice] { tlb_BotoneraCostes_ButtonClick(indice); });
    }
    tlb_BotoneraImprimir = new QToolBar(pestana);
    tlb_BotoneraImprimir->setObjectName(QStringLiteral("tlb_BotoneraImprimir"));
    const QString consejoImprimir = QStringLiteral("Vista previa e impresión del listado de costes de referencia");
    QAction* imprimir = tlb_BotoneraImprimir->addAction(
        QIcon::fromTheme(QStringLiteral("document-print"), style()->standardIcon(QStyle::SP_FileDialogInfoView)),
        consejoImprimir);
    imprimir->setObjectName(QStringLiteral("tlb_BotoneraImprimir_1"));
    imprimir->setToolTip(consejoImprimir);
    connect(imprimir, &QAction::triggered, this, &frmConfiguracion::tlb_BotoneraImprimir_ButtonClick);

    auto* barras = new QHBoxLayout;
    barras->addWidget(tlb_BotoneraCostes);
    barras->addStretch();
    barras->addWidget(tlb_BotoneraImprimir);
    auto* disposicion = new QVBoxLayout(pestana);
    disposicion->addLayout(barras);
    disposicion->addWidget(lvw_CostesDeReferencia, 1);
    return pestana;
}

std::array<QLineEdit*, 4> frmConfiguracion::cajasArquitecto() const
{
    return {txt_Arquitecto_1, txt_Arquitecto_2, txt_Arquitecto_3, txt_Arquitecto_4};
}

std::array<QLineEdit*, 4> frmConfiguracion::cajasColegiado() const
{
    return {txt_NumColegiado_1, txt_NumColegiado_2, txt_NumColegiado_3, txt_NumColegiado_4};
}

std::array<QLineEdit*, 4> frmConfiguracion::cajasCodigo() const
{
    return {txt_CodArq_1, txt_CodArq_2, txt_CodArq_3, txt_CodArq_4};
}

std::array<QLineEdit*, 9> frmConfiguracion::cajasContacto() const
{
    return {txt_Domicilio, txt_NIF, txt_CodigoPostal, txt_Municipio,        txt_Provincia,
            txt_Telefono,  txt_Fax, txt_Movil,        txt_CorreoElectronico};
}

std::vector<frmConfiguracion::Vinculo> frmConfiguracion::vinculos() const
{
    using enum TipoColumna;
    const std::pair<QLineEdit*, TipoColumna> cajas[] = {
        {txt_CodArq_1, Codigo},
        {txt_CodArq_2, Codigo},
        {txt_CodArq_3, Codigo},
        {txt_CodArq_4, Codigo},
        {txt_Arquitecto_1, Texto},
        {txt_Arquitecto_2, Texto},
        {txt_Arquitecto_3, Texto},
        {txt_Arquitecto_4, Texto},
        {txt_NumColegiado_1, Texto},
        {txt_NumColegiado_2, Texto},
        {txt_NumColegiado_3, Texto},
        {txt_NumColegiado_4, Texto},
        {txt_CodSoc, Codigo},
        {txt_Sociedad, Texto},
        {txt_NumRegistro, Texto},
        {txt_NIF, Texto},
        {txt_Domicilio, Texto},
        {txt_CodigoPostal, Texto},
        {txt_Municipio, Texto},
        {txt_Provincia, Texto},
        {txt_Telefono, Texto},
        {txt_Fax, Texto},
        {txt_Movil, Texto},
        {txt_CorreoElectronico, Texto},
        {txt_PaginaWeb, Texto},
        {txt_ModuloM, Numero},
        {txt_Iva, Numero},
        {txt_Irpf, Numero},
        {txt_UbicacionAgenciaTributaria, Texto},
    };
    const QStringList& columnas = datosConfiguracion::columnas();
    Q_ASSERT(columnas.size() == qsizetype(std::size(cajas)));
    std::vector<Vinculo> lista;
    for (std::size_t i = 0; i < std::size(cajas); ++i)
        lista.push_back({columnas.at(qsizetype(i)), cajas[i].first, cajas[i].second});
    return lista;
}

// ---- loading ----

void frmConfiguracion::Form_Load()
{
    procedimiento::ejecutar(Formulario, QStringLiteral("Form_Load"), [this] {
        setWindowIcon(QIcon(imagenes::iconoPrograma));
        procedimiento::fijarMarco(*this, procedimiento::Marco::SinMaximizar, Tamano);
        m_cambios = ComprobacionCambios(*this,
                                        {QStringLiteral("txt_Arquitecto_1"),
                                         QStringLiteral("txt_Arquitecto_2"),
                                         QStringLiteral("txt_Arquitecto_3"),
                                         QStringLiteral("txt_Arquitecto_4"),
                                         QStringLiteral("txt_NumColegiado_1"),
                                         QStringLiteral("txt_NumColegiado_2"),
                                         QStringLiteral("txt_NumColegiado_3"),
                                         QStringLiteral("txt_NumColegiado_4"),
                                         QStringLiteral("txt_Sociedad"),
                                         QStringLiteral("txt_NumRegistro"),
                                         QStringLiteral("txt_NIF"),
                                         QStringLiteral("txt_Domicilio"),
                                         QStringLiteral("txt_CodigoPostal"),
                                         QStringLiteral("txt_Municipio"),
                                         QStringLiteral("txt_Provincia"),
                                         QStringLiteral("txt_Telefono"),
                                         QStringLiteral("txt_Fax"),
                                         QStringLiteral("txt_Movil"),
                                         QStringLiteral("txt_CorreoElectronico"),
                                         QStringLiteral("txt_PaginaWeb"),
                                         QStringLiteral("txt_ModuloM"),
                                         QStringLiteral("txt_Iva"),
                                         QStringLiteral("txt_Irpf"),
                                         QStringLiteral("txt_UbicacionAgenciaTributaria")});
    });
    CargarCostesDeReferencia();
    procedimiento::ejecutar(Formulario, QStringLiteral("Form_Load"), [this] {
        m_configuracionLeida = datosConfiguracion::instantanea();
        const std::optional<platform::db::Row> fila = datosConfiguracion::leer();
        if (fila)
            mostrarFila(*fila);
        else
            aviso(QStringLiteral("No se han podido cargar los datos de la configuración"), this);
    });
    // The folders live in "inicio.ini", not in the settings row: they are shown even without one.
    procedimiento::ejecutar(Formulario, QStringLiteral("Form_Load"), [this] {
        txt_RutaBD->setPlainText(modFunciones::leerIni(modFunciones::claveIni::ruta));
        txt_RutaExcel->setPlainText(modFunciones::leerIni(modFunciones::claveIni::rutaExcel));
        txt_RutaPdf->setPlainText(modFunciones::leerIni(modFunciones::claveIni::rutaPdf));
    });
    cargarInformacionConfiguracion();
}

void frmConfiguracion::mostrarFila(const platform::db::Row& fila)
{
    for (const Vinculo& vinculo : vinculos()) {
        const QVariant valor = fila.contains(vinculo.columna) ? fila.value(vinculo.columna) : QVariant();
        mostrarTexto(vinculo.caja, formatoNumeros::textoDeValor(valor));
    }
}

void frmConfiguracion::cargarInformacionConfiguracion()
{
    m_cambios.tomarInstantanea();
}

// ---- field handlers ----

bool frmConfiguracion::eventFilter(QObject* vigilado, QEvent* evento)
{
    if (vigilado == txt_NIF) {
        if (evento->type() == QEvent::FocusIn) {
            txt_NIF_GotFocus();
        } else if (evento->type() == QEvent::FocusOut) {
            // Leaving for a menu or another program is not leaving the box.
            const Qt::FocusReason razon = static_cast<QFocusEvent*>(evento)->reason();
            if (razon != Qt::ActiveWindowFocusReason && razon != Qt::PopupFocusReason)
                txt_NIF_LostFocus();
        }
    }
    return QWidget::eventFilter(vigilado, evento);
}

void frmConfiguracion::txt_NIF_GotFocus()
{
    img_Aviso->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(16, 16));
    img_Aviso->show();
    lbl_Aviso->setText(QStringLiteral("NIF del arquitecto 1 o CIF de la Sociedad (si se ha proporcionado)"));
    lbl_Aviso->show();
}

void frmConfiguracion::txt_NIF_LostFocus()
{
    img_Aviso->hide();
    img_Aviso->clear();
    lbl_Aviso->hide();
    lbl_Aviso->clear();
    txt_NIF->setText(txt_NIF->text().toUpper().trimmed());
}

// ---- validation, save and closing ----

bool frmConfiguracion::validarDatos()
{
    bool valida = true;
    procedimiento::ejecutar(Formulario, QStringLiteral("validarDatos"), [this, &valida] {
        const auto codigos = cajasCodigo();
        const auto nombres = cajasArquitecto();
        for (std::size_t i = 0; i < codigos.size(); ++i) {
            const QString codigo = codigos[i]->text().trimmed();
            if (codigo.isEmpty())
                continue;
            for (std::size_t j = i + 1; j < codigos.size(); ++j) {
                if (codigos[j]->text().trimmed() == codigo) {
                    aviso(QStringLiteral("No se puede incluir dos veces al arquitecto ") + nombres[i]->text().trimmed()
                              + QStringLiteral(".\nPor favor, elimine los arquitectos repetidos"),
                          this);
                    mst_1->setCurrentIndex(0);
                    valida = false;
                    return;
                }
            }
        }
        const std::pair<QLineEdit*, const char*> obligatorias[] = {
            {txt_ModuloM, "El módulo M es obligatorio."},
            {txt_Iva, "El porcentaje de IVA es obligatorio."},
            {txt_Irpf, "El porcentaje de IRPF es obligatorio."},
        };
        for (const auto& [caja, frase] : obligatorias) {
            if (caja->text().trimmed().isEmpty()) {
                aviso(QString::fromUtf8(frase) + QStringLiteral("\nPor favor, escriba un valor"), this);
                mst_1->setCurrentIndex(1);
                caja->setFocus();
                valida = false;
                return;
            }
        }
        // The key filters let a text such as "1,2,3" through: it is no number and cannot be stored.
        for (QLineEdit* caja : {txt_ModuloM, txt_Iva, txt_Irpf}) {
            if (!formatoNumeros::leer(caja->text().trimmed())) {
                aviso(QStringLiteral("El valor '%1' no es un número válido.\nPor favor, escriba un número con la "
                                     "coma como separador decimal")
                          .arg(caja->text().trimmed()),
                      this);
                mst_1->setCurrentIndex(1);
                caja->setFocus();
                valida = false;
                return;
            }
        }
    });
    return valida;
}

frmConfiguracion::Resultado frmConfiguracion::guardar()
{
    if (!validarDatos())
        return Resultado::Rechazado;
    Resultado resultado = Resultado::Fallido;
    procedimiento::ejecutar(Formulario, QStringLiteral("cmd_Guardar_Click"), [this, &resultado] {
        platform::db::Row fila;
        for (const Vinculo& vinculo : vinculos()) {
            const QString texto = vinculo.caja->text().trimmed();
            switch (vinculo.tipo) {
            case TipoColumna::Codigo:
                fila.append(vinculo.columna, texto.isEmpty() ? QVariant() : valorNumerico(texto));
                break;
            case TipoColumna::Numero:
                fila.append(vinculo.columna, valorNumerico(texto));
                break;
            case TipoColumna::Texto:
                fila.append(vinculo.columna, texto);
                break;
            }
        }
        {
            procedimiento::CursorEspera espera;
            // Another workstation's changes are overwritten only when the user says so; otherwise
            // the window stays as typed, unsaved.
            if (!datosConfiguracion::guardar(fila, m_configuracionLeida, this)) {
                resultado = Resultado::Rechazado;
                return;
            }
        }
        // An empty folder would send the next start to the first-run window.
        const QString ruta = txt_RutaBD->toPlainText();
        if (!ruta.isEmpty())
            escribirRuta(modFunciones::claveIni::ruta, ruta);
        cargarInformacionConfiguracion();
        informacion(QStringLiteral("La configuración se ha guardado correctamente"), this);
        resultado = Resultado::Guardado;
    });
    return resultado;
}

void frmConfiguracion::cmd_Guardar_Click()
{
    // A stored save ends the work with the window; a refused or failed one keeps what was typed.
    if (guardar() == Resultado::Guardado)
        procedimiento::cerrarVentana(this);
}

void frmConfiguracion::cmd_Cerrar_Click()
{
    procedimiento::cerrarVentana(this);
}

void frmConfiguracion::closeEvent(QCloseEvent* evento)
{
    bool cancelar = false;
    Form_Unload(cancelar);
    evento->setAccepted(!cancelar);
}

void frmConfiguracion::Form_Unload(bool& cancelar)
{
    procedimiento::ejecutar(Formulario, QStringLiteral("Form_Unload"), [this, &cancelar] {
        cancelar = !permitirCierre(this, m_cambios, [this] { return guardar() == Resultado::Guardado; });
    });
}
