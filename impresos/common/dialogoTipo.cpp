/*
 * Shows a small chooser of radio buttons and passes the chosen index to a callback. mostrar() goes
 * through the owner's window manager when there is one and otherwise opens the child window
 * directly; mostrarListas() builds on it with a callback that opens a pick list. The constructor
 * builds the controls, then Form_Load() sets the starting choice. On acceptance the callback runs
 * while the dialog is still open, and its outcome decides whether the dialog closes.
 */
#include "impresos/common/dialogoTipo.h"

#include "base/gestorVentanas.h"
#include "base/procedimiento.h"
#include "lists/frmBuscarSeleccionar.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <utility>

DialogoTipo* DialogoTipo::mostrar(QWidget* propietario, const Definicion& definicion, Eleccion alAceptar)
{
    if (GestorVentanas* gestor = GestorVentanas::de(propietario)) {
        // The cast gives nullptr if the window found under that name is not a DialogoTipo.
        return qobject_cast<DialogoTipo*>(gestor->abrirOActivar(
            definicion.nombre, [&] { return std::make_unique<DialogoTipo>(propietario, definicion, alAceptar); }));
    }
    return static_cast<DialogoTipo*>(procedimiento::mostrarVentanaHija(
        propietario, std::make_unique<DialogoTipo>(propietario, definicion, std::move(alAceptar))));
}

DialogoTipo* DialogoTipo::mostrarListas(QWidget* propietario, Definicion definicion,
                                        std::span<const OpcionLista> opciones, OrigenSeleccion origen,
                                        const seleccion::Receptor& receptor)
{
    // definicion is this function's own copy, so replacing its captions leaves the caller's
    // untouched.
    definicion.opciones.clear();
    for (const OpcionLista& opcion : opciones)
        definicion.opciones.append(QString::fromUtf16(opcion.titulo));
    // The callback runs long after this function returns, when the owner may be gone; the QPointer
    // then reads as null, where a plain pointer would dangle.
    const QPointer<QWidget> destino = propietario;
    return mostrar(propietario, definicion, [destino, opciones, origen, receptor](int indice) {
        if (!destino)
            return;
        // The buttons are built in the order of opciones, so the index of the checked one also
        // finds its row here: the second button, index 1, opens the list of opciones[1].
        const OpcionLista& opcion = opciones[std::size_t(indice)];
        frmBuscarSeleccionar::abrir(destino,
                                    {opcion.tipoLista, QString::fromUtf16(opcion.tituloLista), origen, 0, receptor});
    });
}

DialogoTipo::DialogoTipo(QWidget* propietario, const Definicion& definicion, Eleccion alAceptar)
    : m_definicion(definicion)
    , m_alAceptar(std::move(alAceptar))
    , m_propietario(propietario)
    , m_conPropietario(propietario != nullptr)
{
    setObjectName(m_definicion.nombre);
    construirVentana();
    // Has to follow construirVentana(), because it checks a button that must already exist.
    Form_Load();
    // The dialog is not created as a Qt child of propietario, so the owner's destruction has to be
    // passed on to it explicitly.
    if (propietario)
        connect(propietario, &QObject::destroyed, this, [this] { procedimiento::cerrarVentana(this); });
}

DialogoTipo::~DialogoTipo() = default;

void DialogoTipo::construirVentana()
{
    fra_1 = procedimiento::nuevo<QGroupBox>(this, QStringLiteral("fra_1"), m_definicion.tituloMarco);
    auto* opciones = new QVBoxLayout(fra_1);
    // The position i ends the button's name and is also its place in m_opciones, which seleccion()
    // returns; a prefix "opt_Perceptor" gives opt_Perceptor_0, opt_Perceptor_1 and so on. Sharing
    // the parent fra_1 makes the buttons exclude one another.
    for (qsizetype i = 0; i < m_definicion.opciones.size(); ++i) {
        auto* opcion = procedimiento::nuevo<QRadioButton>(fra_1, m_definicion.prefijoOpcion + u'_' + QString::number(i),
                                                          m_definicion.opciones.at(i));
        opciones->addWidget(opcion);
        m_opciones.append(opcion);
    }

    cmd_Seleccionar = procedimiento::nuevo<QPushButton>(this, m_definicion.nombreAceptar, QStringLiteral("&Aceptar"));
    cmd_Cerrar = procedimiento::nuevo<QPushButton>(this, QStringLiteral("cmd_Cerrar"), QStringLiteral("&Cancelar"));
    for (QPushButton* boton : {cmd_Seleccionar, cmd_Cerrar}) {
        boton->setAutoDefault(false);
        boton->setDefault(false);
    }
    auto* botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(cmd_Seleccionar);
    botones->addWidget(cmd_Cerrar);

    auto* principal = new QVBoxLayout(this);
    principal->addWidget(fra_1);
    principal->addLayout(botones);

    // Keyboard order: the options, then Aceptar, then Cancelar.
    QWidget* anterior = nullptr;
    for (QWidget* control : std::as_const(m_opciones)) {
        if (anterior)
            setTabOrder(anterior, control);
        anterior = control;
    }
    // Without options there is no last button to link from, and the order starts at Aceptar.
    if (anterior)
        setTabOrder(anterior, cmd_Seleccionar);
    setTabOrder(cmd_Seleccionar, cmd_Cerrar);

    connect(cmd_Seleccionar, &QPushButton::clicked, this, &DialogoTipo::cmd_Seleccionar_Click);
    connect(cmd_Cerrar, &QPushButton::clicked, this, &DialogoTipo::cmd_Cerrar_Click);
}

void DialogoTipo::Form_Load()
{
    procedimiento::ejecutar(m_definicion.nombre, QStringLiteral("Form_Load"), [this] {
        setWindowTitle(QString());
        procedimiento::fijarMarco(*this, procedimiento::Marco::Herramienta);
        // first() must not be called on an empty list, hence the test.
        if (!m_opciones.isEmpty())
            m_opciones.first()->setChecked(true);
    });
}

int DialogoTipo::seleccion() const
{
    for (qsizetype i = 0; i < m_opciones.size(); ++i) {
        if (m_opciones.at(i)->isChecked())
            return int(i);
    }
    // Reached when no button is checked, as in a dialog without options.
    return 0;
}

void DialogoTipo::cmd_Seleccionar_Click()
{
    // A failing callback, or one that did not do its work, leaves the dialog open; an owner that
    // has gone receives nothing.
    m_quedarseAbierto = false;
    // The flag is cleared just before, so that a refusal from an earlier acceptance does not hold
    // the dialog open after this one succeeds. The callback may set it again through
    // quedarseAbierto().
    const bool hecho = procedimiento::ejecutar(m_definicion.nombre, QStringLiteral("cmd_Seleccionar_Click"), [this] {
        if (m_alAceptar && (m_propietario || !m_conPropietario))
            m_alAceptar(seleccion());
    });
    if (hecho && !m_quedarseAbierto)
        procedimiento::cerrarVentana(this);
}

void DialogoTipo::cmd_Cerrar_Click()
{
    procedimiento::ejecutar(m_definicion.nombre, QStringLiteral("cmd_Cerrar_Click"),
                            [this] { procedimiento::cerrarVentana(this); });
}
