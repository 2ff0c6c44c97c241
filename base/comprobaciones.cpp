#include "base/comprobaciones.h"

#include "base/registroErrores.h"
#include "platform/core/error.h"
#include "platform/ui/dialogservice.h"
#include "platform/ui/keyfilter.h"
#include "platform/ui/maskeddateedit.h"
#include "platform/ui/textlimit.h"

#include <QDate>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStringList>
#include <QValidator>

#include <utility>

namespace modFunciones {

namespace {

using platform::ui::KeyFilter;

// Error number of an invalid procedure call or argument: a position outside the letter table.
constexpr qint32 LlamadaNoValida = 5;

const QString LetrasNIF = QStringLiteral("TRWAGMYFPDXBNJZSQVHLCKE");
const QString PrimerasLetrasCIF = QStringLiteral("ABCDEFGHKLMNPQS");
const QString TablaDobles = QStringLiteral("0246813579");

// Every line is appended behind a line break, so the message begins with an empty line.
QString lineas(const QStringList& texto)
{
    QString mensaje;
    for (const QString& linea : texto)
        mensaje += QStringLiteral("\r\n") + linea;
    return mensaje;
}

KeyFilter::Options opciones(bool letras, bool negativos, bool decimales)
{
    KeyFilter::Options resultado;
    resultado.setFlag(KeyFilter::Letters, letras);
    resultado.setFlag(KeyFilter::Minus, negativos);
    resultado.setFlag(KeyFilter::DecimalComma, decimales);
    return resultado;
}

// The leading numeric part of a text: blanks before it are skipped, reading stops at the first
// character that cannot continue the number, and a text with nothing numeric reads as 0.
double valorNumerico(QStringView texto)
{
    qsizetype i = 0;
    while (i < texto.size() && texto.at(i) == QLatin1Char(' '))
        ++i;
    const qsizetype inicio = i;
    if (i < texto.size() && (texto.at(i) == QLatin1Char('-') || texto.at(i) == QLatin1Char('+')))
        ++i;
    while (i < texto.size() && texto.at(i).isDigit() && texto.at(i).unicode() < 128)
        ++i;
    if (i < texto.size() && texto.at(i) == QLatin1Char('.')) {
        ++i;
        while (i < texto.size() && texto.at(i).isDigit() && texto.at(i).unicode() < 128)
            ++i;
    }
    bool leido = false;
    const double valor = texto.mid(inicio, i - inicio).toDouble(&leido);
    return leido ? valor : 0.0;
}

bool esCifra(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

int diasDelMes(int mes, int anio)
{
    switch (mes) {
    case 4:
    case 6:
    case 9:
    case 11:
        return 30;
    case 2:
        return QDate::isLeapYear(anio) ? 29 : 28;
    default:
        return 31;
    }
}

// The amount rules that look at what the box holds; what passes them goes on to the key filter.
class FiltroImporte : public QObject
{
public:
    FiltroImporte(QLineEdit* caja, int limite)
        : QObject(caja)
        , m_caja(caja)
        , m_limite(limite)
    {
        caja->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* vigilado, QEvent* evento) override
    {
        if (vigilado != m_caja || evento->type() != QEvent::KeyPress)
            return false;
        const QString texto = static_cast<QKeyEvent*>(evento)->text();
        if (texto.size() != 1 || !texto.front().isPrint())
            return false;
        if (m_limite > 0 && m_caja->text().size() - m_caja->selectedText().size() >= m_limite)
            return true;
        const QChar tecla = texto.front() == u'.' ? QChar(u',') : texto.front();
        if (tecla != u',' && tecla != u'-')
            return false;
        const bool todoSeleccionado = m_caja->selectedText().size() == m_caja->text().size();
        if (m_caja->text().contains(tecla) && !todoSeleccionado)
            return true;
        if (texto.front() == u'.') {
            m_caja->insert(QString(tecla));
            return true;
        }
        return false;
    }

private:
    QLineEdit* m_caja;
    int m_limite;
};

// The rule of limitarLargo. The box's text has already changed when the edit is validated:
// m_largo is its length before the edit.
class LargoLimitado : public QValidator
{
public:
    LargoLimitado(QLineEdit* caja, int limite, std::function<void()> alRechazarPegado)
        : QValidator(caja)
        , m_caja(caja)
        , m_limite(limite)
        , m_largo(platform::ui::characterCount(caja->text()))
        , m_alRechazarPegado(std::move(alRechazarPegado))
    {
        QObject::connect(caja, &QLineEdit::textChanged, this,
                         [this](const QString& texto) { m_largo = platform::ui::characterCount(texto); });
    }

    State validate(QString& texto, int&) const override
    {
        const qsizetype largo = platform::ui::characterCount(texto);
        if (largo <= m_limite || largo <= m_largo)
            return Acceptable;
        // More than one character more is a paste or a drop, told once the box has undone it. A
        // text the program sets is validated too, but kept: it is no refusal.
        if (m_alRechazarPegado && largo - m_largo > 1) {
            QMetaObject::invokeMethod(
                m_caja,
                [caja = m_caja, rechazado = texto, avisar = m_alRechazarPegado] {
                    if (caja->text() != rechazado)
                        avisar();
                },
                Qt::QueuedConnection);
        }
        return Invalid;
    }

private:
    QLineEdit* m_caja;
    int m_limite;
    qsizetype m_largo;
    std::function<void()> m_alRechazarPegado;
};

} // namespace

void aviso(const QString& texto, QWidget* ventana)
{
    platform::ui::message(texto, platform::ui::Buttons::Ok, platform::ui::Icon::Exclamation, QStringLiteral("Aviso"),
                          platform::ui::Button::None, ventana);
}

int admitirNumeros(int& codigo, bool negativos, bool decimales)
{
    codigo = KeyFilter::filterKeyCode(codigo, opciones(false, negativos, decimales));
    return codigo;
}

int admitirLetrasNumeros(int& codigo, bool negativos, bool decimales)
{
    codigo = KeyFilter::filterKeyCode(codigo, opciones(true, negativos, decimales));
    return codigo;
}

void admitirNumeros(QLineEdit* caja, bool negativos, bool decimales)
{
    KeyFilter::install(caja, opciones(false, negativos, decimales));
}

void admitirImporte(QLineEdit* caja, int limiteTecleo)
{
    // The key filter alone, without its tidying of pasted text. Installed last, the amount rules
    // see a key before the key filter does.
    caja->installEventFilter(new KeyFilter(opciones(false, true, true), caja));
    new FiltroImporte(caja, limiteTecleo);
    if (limiteTecleo > 0)
        limitarLargo(caja, limiteTecleo);
    // A pasted text is kept to be refused where the box is left, but never a control character.
    platform::ui::keepSingleLine(caja);
}

void limitarLargo(QLineEdit* caja, int limite, std::function<void()> alRechazarPegado)
{
    caja->setValidator(new LargoLimitado(caja, limite, std::move(alRechazarPegado)));
}

void admitirLetrasNumeros(QLineEdit* caja, bool negativos, bool decimales)
{
    KeyFilter::install(caja, opciones(true, negativos, decimales));
}

QString calcularLetraNIF(qint32 numero)
{
    try {
        // The remainder keeps the sign of the number, so a negative number has no letter.
        const int posicion = numero % 23;
        if (posicion < 0)
            throw platform::Error(LlamadaNoValida, QStringLiteral("Llamada a procedimiento o argumento no válidos"));
        return LetrasNIF.at(posicion);
    } catch (const platform::Error& error) {
        registrarError(error, nombrePrograma, QStringLiteral("modFunciones"), QStringLiteral("calcularLetraNIF"),
                       int(error.where().line()), true);
        return {};
    }
}

bool validarCIF(const QString& cif)
{
    // A separator after the first letter (whatever it is) is dropped.
    const QString texto = cif.size() >= 2 && esCifra(cif.at(1)) ? cif : cif.left(1) + cif.mid(2);

    if (texto.size() != 9) {
        aviso(lineas({
            QStringLiteral("  - La longitud del CIF no es válida."),
            QStringLiteral("      * Ha de tener 9 caracteres (sin el separador entre la letra y el número)"),
            QStringLiteral(
                "      * O bien 10 caracteres (si se incluye el guión separador entre la letra y el número)"),
        }));
        return false;
    }

    if (!PrimerasLetrasCIF.contains(texto.at(0), Qt::CaseSensitive)) {
        aviso(lineas({
            QStringLiteral("  - La primera letra no corresponde a un CIF válido o no es una letra."),
            QString(),
            QStringLiteral("  - Los caracteres válidos son:"),
            QStringLiteral("      * A - Sociedad Anónima"),
            QStringLiteral("      * B - Sociedad de responsabilidad limitada"),
            QStringLiteral("      * C - Sociedad colectiva"),
            QStringLiteral("      * D - Sociedad comanditaria"),
            QStringLiteral("      * E - Comunidad de bienes"),
            QStringLiteral("      * F - Sociedad cooperativa"),
            QStringLiteral("      * G - Asociación"),
            QStringLiteral("      * H - Comunidad de propietarios"),
            QStringLiteral("      * K - Formato antiguo"),
            QStringLiteral("      * L - Formato antiguo"),
            QStringLiteral("      * M - Formato antiguo"),
            QStringLiteral("      * N - Formato antiguo"),
            QStringLiteral("      * P - Corporación local"),
            QStringLiteral("      * Q - Organismo autónomo"),
            QStringLiteral("      * S - Órgano de la administración"),
        }));
        return false;
    }

    // Characters 2, 4, 6 and 8 count doubled (as the digit sum of the double), 3, 5 and 7 as they
    // are; a character that is not a digit counts as 0.
    int suma = 0;
    for (int posicion = 2; posicion <= 8; ++posicion) {
        const QChar c = texto.at(posicion - 1);
        const int cifra = esCifra(c) ? c.digitValue() : 0;
        suma += posicion % 2 == 0 ? TablaDobles.at(cifra).digitValue() : cifra;
    }
    const int resto = suma % 10;
    const int control = resto == 0 ? 0 : 10 - resto;
    const QChar cifraEsperada = QChar(u'0' + control);
    const QChar letraEsperada = resto == 0 ? QLatin1Char('J') : QChar(u'@' + control);
    const QChar ultimo = texto.at(8);
    if (ultimo != cifraEsperada && ultimo != letraEsperada) {
        aviso(lineas({
            QStringLiteral("  - El dígito de control (último carácter del CIF) no es válido."),
            QStringLiteral("      * Aparece '%1' y debería ser '%2' ó '%3'")
                .arg(QString(ultimo), QString(cifraEsperada), QString(letraEsperada)),
        }));
        return false;
    }
    return true;
}

bool validarFecha(platform::ui::MaskedDateEdit* caja)
{
    const QString texto = caja->maskedText();
    if (texto.trimmed() == platform::ui::MaskedDateEdit::Blank)
        return true;
    if (isFecha(texto))
        return true;
    caja->setSelection(0, int(texto.size()));
    caja->setFocus();
    return false;
}

bool isFecha(const QString& fecha)
{
    if (fecha.size() != 10) {
        aviso(QStringLiteral("Por favor, complete todos los datos de la fecha"));
        return false;
    }
    const double dia = valorNumerico(QStringView(fecha).mid(0, 2));
    const double mes = valorNumerico(QStringView(fecha).mid(3, 2));
    const double anio = valorNumerico(QStringView(fecha).mid(6, 4));
    if (anio < 1950 || anio > 2100) {
        aviso(QStringLiteral("El año ha de estar comprendido entre 1950 y 2100"));
        return false;
    }
    if (mes < 1 || mes > 12) {
        aviso(QStringLiteral("El mes no es válido. Inserte un mes entre 1 y 12"));
        return false;
    }
    const int dias = diasDelMes(int(mes), int(anio));
    if (dia < 1 || dia > dias) {
        aviso(QStringLiteral("El día del mes no es válido. Inserte un día entre 1 y %1").arg(dias));
        return false;
    }
    return true;
}

} // namespace modFunciones
