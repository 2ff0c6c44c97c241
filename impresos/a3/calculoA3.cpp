#include "impresos/a3/calculoA3.h"

#include "base/formatoNumeros.h"
#include "platform/core/error.h"

#include <optional>

using namespace Qt::StringLiterals;

namespace calculoA3 {

namespace {

// The runtime's "Division by zero".
constexpr qint32 DivisionPorCero = 11;

std::optional<double> valor(const QString& texto)
{
    return formatoNumeros::leer(texto);
}

QString formateado(double numero, int decimales, Caja caja)
{
    return ajustar(formatoNumeros::formatear(numero, decimales), limite(caja));
}

} // namespace

int limite(Caja caja)
{
    switch (caja) {
    case Caja::Ct:
    case Caja::Cc:
        return 4;
    case Caja::Cr:
        return 6;
    case Caja::Modulo:
        return 8;
    case Caja::Superficie:
    case Caja::CRef:
    case Caja::Coste:
    case Caja::PEM:
        break;
    }
    return 14;
}

QString ajustar(const QString& texto, int limite)
{
    if (texto.size() <= limite)
        return texto;
    if (!esNumero(texto))
        return texto.left(limite);
    // Only the comma and the decimals may go; the integer part stays whole.
    const qsizetype coma = texto.indexOf(u',');
    if (coma < 0)
        return texto;
    return texto.left(coma <= limite ? limite : coma);
}

bool esNumero(const QString& texto)
{
    return valor(texto).has_value();
}

QString formatearTexto(const QString& texto, int decimales)
{
    const std::optional<double> numero = valor(texto);
    return numero ? formatoNumeros::formatear(*numero, decimales) : texto;
}

QString completarComa(const QString& texto)
{
    const QString recortado = texto.trimmed();
    if (recortado.startsWith(u','))
        return u"0"_s + recortado;
    if (recortado.startsWith(u"-,"_s))
        return u"-0,"_s + recortado.mid(2);
    return texto;
}

QString alSalir(Caja caja, const QString& texto, const QString& uso)
{
    QString resultado = completarComa(texto);
    if (caja != Caja::Cr)
        resultado = formatearTexto(resultado, 2);
    else if (!uso.trimmed().isEmpty())
        resultado = resultado.trimmed().isEmpty() ? formatoNumeros::formatear(1, 4) : formatearTexto(resultado, 4);
    return ajustar(resultado, limite(caja));
}

void calcularCosteReferencia(Cifras& cifras, int indice)
{
    Fila& fila = cifras.filas.at(std::size_t(indice));
    const std::optional<double> superficie = valor(fila.superficie);
    if (!fila.uso.trimmed().isEmpty()) {
        const std::optional<double> ct = valor(fila.ct);
        const std::optional<double> cc = valor(fila.cc);
        const std::optional<double> cr = valor(fila.cr);
        const std::optional<double> modulo = valor(cifras.modulo);
        if (superficie && ct && cc && cr && modulo)
            fila.cref = formateado(*superficie * *ct * *cc * *cr * *modulo, 2, Caja::CRef);
    }
    const std::optional<double> cref = valor(fila.cref);
    if (!superficie || !cref)
        return;
    if (*superficie == 0)
        throw platform::Error(DivisionPorCero, u"División por cero"_s);
    fila.coste = formateado(*cref / *superficie, 2, Caja::Coste);
}

void calcularTotalesResumen(Cifras& cifras)
{
    double superficie = 0;
    double cref = 0;
    for (const Fila& fila : cifras.filas) {
        superficie += valor(fila.superficie).value_or(0);
        cref += valor(fila.cref).value_or(0);
    }
    cifras.totalSuperficie = formatoNumeros::formatear(superficie);
    cifras.totalCRef = formatoNumeros::formatear(cref);
    // Between the totals as shown, each rounded to two decimals.
    const double superficieMostrada = valor(cifras.totalSuperficie).value_or(0);
    const double crefMostrado = valor(cifras.totalCRef).value_or(0);
    const double media = superficieMostrada != 0 ? crefMostrado / superficieMostrada : 0;
    cifras.totalCoste = formatoNumeros::formatear(media);
}

void calcularValores(Cifras& cifras, const std::function<void(const platform::Error&)>& fallo)
{
    for (int fila = 0; fila < NumFilas; ++fila) {
        try {
            calcularCosteReferencia(cifras, fila);
        } catch (const platform::Error& error) {
            if (fallo)
                fallo(error);
        }
    }
    calcularTotalesResumen(cifras);
}

} // namespace calculoA3
