/*
 * Checks the control letter of a NIF or NIE, or the form of a CIF, for a text box in another
 * window. solicitar finds or creates the dialog and loads it with the box and a normalised copy of
 * its text; Aceptar then works on that copy in the label, not on the box. The chosen option
 * decides the path: a NIF can end in a corrected value written back through ControlDestino, while
 * a CIF only produces a message.
 */
#include "people/frmValidarNIFCIF.h"

#include "base/comprobaciones.h"
#include "base/procedimiento.h"
#include "platform/ui/dialogservice.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

const QString Nombre = QStringLiteral("frmValidarNIFCIF");
const QString SaltoLinea = QStringLiteral("\r\n");

// The first letter of a foreigner's NIE stands for a leading digit of the number.
int digitoNIE(QChar letra)
{
    switch (letra.unicode()) {
    case 'X':
        return 0;
    case 'Y':
        return 1;
    case 'Z':
        return 2;
    default:
        // Callers test for a result of zero or more, since 0 is a real digit (X). Only capitals
        // match, which is why solicitar converts the text first.
        return -1;
    }
}

template<typename Control> Control* nuevo(QWidget* padre, const QString& nombre, const QString& texto)
{
    auto* control = new Control(texto, padre);
    control->setObjectName(nombre);
    return control;
}

} // namespace

frmValidarNIFCIF::frmValidarNIFCIF(QWidget* parent)
    : QWidget(parent)
{
    construir();
}

frmValidarNIFCIF::~frmValidarNIFCIF() = default;

void frmValidarNIFCIF::construir()
{
    // solicitar passes this same name to buscarVentana when it looks for a dialog already open.
    setObjectName(Nombre);
    setWindowTitle(QString());

    auto* documento = new QGroupBox(QStringLiteral("Documento nº"), this);
    lbl_Identificador = nuevo<QLabel>(documento, QStringLiteral("lbl_Identificador"), QString());
    lbl_Identificador->setAlignment(Qt::AlignCenter);
    QFont negrita = lbl_Identificador->font();
    negrita.setBold(true);
    lbl_Identificador->setFont(negrita);
    (new QVBoxLayout(documento))->addWidget(lbl_Identificador);

    auto* tipo = new QGroupBox(QStringLiteral("Seleccione el tipo de identificador"), this);
    opt_Identificador_0 = nuevo<QRadioButton>(tipo, QStringLiteral("opt_Identificador_0"), QStringLiteral("N.I.F."));
    opt_Identificador_1 = nuevo<QRadioButton>(tipo, QStringLiteral("opt_Identificador_1"), QStringLiteral("C.I.F."));
    auto* opciones = new QHBoxLayout(tipo);
    opciones->addWidget(opt_Identificador_0);
    opciones->addWidget(opt_Identificador_1);

    cmd_Validar = nuevo<QPushButton>(this, QStringLiteral("cmd_Validar"), QStringLiteral("&Aceptar"));
    cmd_Cerrar = nuevo<QPushButton>(this, QStringLiteral("cmd_Cerrar"), QStringLiteral("&Cancelar"));
    auto* botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(cmd_Validar);
    botones->addWidget(cmd_Cerrar);

    auto* principal = new QVBoxLayout(this);
    principal->addWidget(documento);
    principal->addWidget(tipo);
    principal->addLayout(botones);

    // The radio buttons were created before the push buttons, so the default order would reach
    // them first. These calls put Aceptar and Cancelar ahead of the options.
    setTabOrder(cmd_Validar, cmd_Cerrar);
    setTabOrder(cmd_Cerrar, opt_Identificador_0);
    setTabOrder(opt_Identificador_0, opt_Identificador_1);

    connect(cmd_Validar, &QPushButton::clicked, this, [this] {
        procedimiento::ejecutar(Nombre, QStringLiteral("cmd_Validar_Click"), [this] { cmd_Validar_Click(); });
    });
    connect(cmd_Cerrar, &QPushButton::clicked, this, [this] {
        procedimiento::ejecutar(Nombre, QStringLiteral("cmd_Cerrar_Click"), [this] { cmd_Cerrar_Click(); });
    });
    procedimiento::fijarMarco(*this, procedimiento::Marco::Herramienta);
}

frmValidarNIFCIF* frmValidarNIFCIF::solicitar(QLineEdit* caja, std::optional<Opcion> opcion)
{
    // The cast gives null both when no window is found and when the one found is of another class;
    // either way a new dialog is made.
    auto* dialogo = qobject_cast<frmValidarNIFCIF*>(procedimiento::buscarVentana(caja, Nombre));
    // Owns a new dialog until mostrarVentanaHija takes it over, and stays null when an open one is
    // reused. The raw pointer dialogo serves both cases, so the lines below need not tell them
    // apart.
    std::unique_ptr<frmValidarNIFCIF> nuevo;
    if (!dialogo) {
        nuevo = std::make_unique<frmValidarNIFCIF>();
        dialogo = nuevo.get();
    }
    // On a reused dialog this replaces the earlier caller's box, so box and identifier must change
    // together or a correction would land in the wrong window.
    dialogo->ControlDestino = caja;
    dialogo->lbl_Identificador->setText(caja->text().trimmed().toUpper());
    // Without an option, a reused dialog keeps its last choice and a new one has none selected,
    // which cmd_Validar_Click answers with a notice.
    if (opcion)
        (*opcion == NIF ? dialogo->opt_Identificador_0 : dialogo->opt_Identificador_1)->setChecked(true);
    // An open dialog stays where it stands, neither centred again nor brought forward.
    if (nuevo)
        procedimiento::mostrarVentanaHija(caja, std::move(nuevo));
    return dialogo;
}

void frmValidarNIFCIF::cmd_Validar_Click()
{
    const QString identificador = lbl_Identificador->text();
    // This check must come first: comprobarNIF reads the first character, which an empty text does
    // not have.
    if (identificador.trimmed().isEmpty()) {
        procedimiento::aviso(QStringLiteral("No se ha proporcionado un valor para el NIF o CIF.") + SaltoLinea
                                 + QStringLiteral("Por favor, inténtelo de nuevo"),
                             this);
        return;
    }
    // A NIF without usable digits leaves the dialog open for another try. A CIF closes it whatever
    // the outcome.
    if (opt_Identificador_0->isChecked()) {
        if (comprobarNIF(identificador))
            procedimiento::cerrarVentana(this);
    } else if (opt_Identificador_1->isChecked()) {
        comprobarCIF(identificador);
        procedimiento::cerrarVentana(this);
    } else {
        procedimiento::aviso(QStringLiteral("Por favor, seleccione el tipo de identificador: NIF o CIF"), this);
    }
}

bool frmValidarNIFCIF::comprobarNIF(const QString& identificador)
{
    // A NIE keeps its first letter, which counts as the number's leading digit; any other letter,
    // hyphen or blank is dropped.
    const int primerDigito = digitoNIE(identificador.front());
    // For Y1234567X the prefix is Y, cifras is 1234567 and numero becomes 11234567, whose
    // remainder by 23 is 10. The prefix is kept apart because the corrected text shows the letter,
    // not the digit it stands for.
    const QString prefijo = primerDigito >= 0 ? identificador.left(1) : QString();
    QString cifras;
    for (const QChar c : identificador) {
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            cifras.append(c);
    }
    if (cifras.isEmpty()) {
        procedimiento::aviso(QStringLiteral("El DNI obtenido no es numérico. ") + SaltoLinea
                                 + QStringLiteral(" Por favor, inténtelo de nuevo"),
                             this);
        return false;
    }
    // The limit counts typed digits only. A NIE adds one more in front, so numero has at most ten
    // digits, which toLongLong holds; Z999999999 gives 2999999999, too large for qint32 until
    // reduced.
    if (cifras.size() > 9) {
        procedimiento::aviso(QStringLiteral("El mayor valor de DNI admitido es 999999999. ") + SaltoLinea
                                 + QStringLiteral(" Por favor, revise el valor introducido"),
                             this);
        return false;
    }
    const QString numero = primerDigito >= 0 ? QString::number(primerDigito) + cifras : cifras;
    // The letter depends on the number modulo 23 only, and a NIE's leading digit may take the
    // number past the range of a whole number.
    const QString letra = modFunciones::calcularLetraNIF(qint32(numero.toLongLong() % 23));
    // Built from the digits as text, so leading zeros survive, while hyphens and blanks do not.
    const QString correcto = prefijo + cifras + letra;
    // A missing letter takes this path too: in 12345678 the last character is 8, which is no
    // letter. In 12345678-Z the hyphen does not matter, as only the last character is compared.
    if (identificador.right(1).toUpper() != letra) {
        const auto respuesta = platform::ui::message(
            QStringLiteral("La letra del NIF proporcionado no coincide con la que debería aparecer.") + SaltoLinea
                + QStringLiteral("El NIF correcto sería ") + correcto + SaltoLinea + SaltoLinea
                + QStringLiteral(" ¿Desea sustituir el valor original ") + identificador
                + QStringLiteral(" por este nuevo?"),
            platform::ui::Buttons::YesNo, platform::ui::Icon::Question, QStringLiteral("Pregunta"),
            platform::ui::Button::None, this);
        // ControlDestino is tested after the answer because the caller's box may have been
        // destroyed while the question was open.
        if (respuesta == platform::ui::Button::Yes && ControlDestino)
            ControlDestino->setText(correcto);
    } else {
        procedimiento::informacion(QStringLiteral("El NIF es correcto"), this);
    }
    // Answering No also counts as finished: the box keeps its text and the dialog closes.
    return true;
}

void frmValidarNIFCIF::comprobarCIF(const QString& identificador)
{
    // The caller's box keeps what was typed, with or without the hyphen added here.
    QString valor = identificador;
    // The hyphen goes after the first character, so B12345678 is checked as B-12345678. A text
    // that already has one anywhere is passed on unchanged.
    if (!valor.contains(QLatin1Char('-')))
        valor.insert(1, QLatin1Char('-'));
    if (modFunciones::validarCIF(valor))
        procedimiento::informacion(QStringLiteral("El CIF es correcto"), this);
}

void frmValidarNIFCIF::cmd_Cerrar_Click()
{
    // Cancelling leaves the caller's box untouched.
    procedimiento::cerrarVentana(this);
}
