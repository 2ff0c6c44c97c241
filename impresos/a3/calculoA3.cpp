/*
 * Turns the texts of the A3 boxes into a consistent set of figures. alSalir tidies one box when it
 * is left; calcularValores computes the rows and then the totals, in that order because the totals
 * add up the reference costs the rows have just written. Results are stored as formatted text, and
 * later steps read the number of that text, so the figures shown agree with each other.
 */
#include "impresos/a3/calculoA3.h"

#include "platform/core/error.h"

using namespace Qt::StringLiterals;

namespace calculoA3 {

namespace {

// The runtime's "Division by zero".
constexpr qint32 DivisionPorCero = 11;

// A computed figure as its box shows it: formatted, then cut to the box; its number is the one of
// the text shown.
Cifra calculada(double numero, Caja caja)
{
    return ajustar(Cifra::de(numero), limite(caja));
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

Cifra ajustar(const Cifra& cifra, int limite)
{
    const QString& texto = cifra.texto();
    if (texto.size() <= limite)
        return cifra;
    if (!cifra.esNumero())
        return Cifra(texto.left(limite));
    // Only the comma and the decimals may go; the integer part stays whole.
    const qsizetype coma = texto.indexOf(u',');
    if (coma < 0)
        return cifra;
    // With limit 6, "1234,56" has its comma at 4 and becomes "1234,5"; with limit 4, "12345,6" has
    // it at 5 and becomes "12345", which stays longer than the limit.
    return Cifra(texto.left(coma <= limite ? limite : coma));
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

Cifra alSalir(Caja caja, const QString& texto, const QString& uso)
{
    const Cifra escrita(completarComa(texto));
    Cifra ordenada = escrita;
    // An empty Cr in a row with a use becomes 1 because the product needs every factor to be a
    // number, and 1 leaves the result unchanged.
    if (caja != Caja::Cr)
        ordenada = escrita.conFormato(2);
    else if (!uso.trimmed().isEmpty())
        ordenada = escrita.vacia() ? Cifra::de(1, 4) : escrita.conFormato(4);
    return ajustar(ordenada, limite(caja));
}

void calcularCosteReferencia(Cifras& cifras, int indice)
{
    Fila& fila = cifras.filas.at(std::size_t(indice));
    const std::optional<double>& superficie = fila.superficie.numero();
    if (!fila.uso.trimmed().isEmpty()) {
        const std::optional<double>& ct = fila.ct.numero();
        const std::optional<double>& cc = fila.cc.numero();
        const std::optional<double>& cr = fila.cr.numero();
        const std::optional<double>& modulo = cifras.modulo.numero();
        if (superficie && ct && cc && cr && modulo)
            fila.cref = calculada(*superficie * *ct * *cc * *cr * *modulo, Caja::CRef);
    }
    // Read after the write above, so the division uses the new reference cost as shown. When the
    // product was not computed, the cost per square metre still follows from the reference cost
    // already in the row, even in a row without a use.
    const std::optional<double>& cref = fila.cref.numero();
    if (!superficie || !cref)
        return;
    // Thrown before coste is assigned, so the row keeps its previous cost per square metre.
    if (*superficie == 0)
        throw platform::Error(DivisionPorCero, u"División por cero"_s);
    fila.coste = calculada(*cref / *superficie, Caja::Coste);
}

void calcularTotalesResumen(Cifras& cifras)
{
    double superficie = 0;
    double cref = 0;
    for (const Fila& fila : cifras.filas) {
        superficie += fila.superficie.numero().value_or(0);
        cref += fila.cref.numero().value_or(0);
    }
    cifras.totalSuperficie = Cifra::de(superficie);
    cifras.totalCRef = Cifra::de(cref);
    // Between the totals as shown, each rounded to two decimals.
    const double superficieMostrada = cifras.totalSuperficie.numero().value_or(0);
    const double crefMostrado = cifras.totalCRef.numero().value_or(0);
    // Weighted by surface, not a mean of the rows' costs: 100 at 500 and 300 at 300 give 140000 /
    // 400 = 350, where the plain mean would be 400.
    const double media = superficieMostrada != 0 ? crefMostrado / superficieMostrada : 0;
    cifras.totalCoste = Cifra::de(media);
}

void calcularValores(Cifras& cifras, const std::function<void(const platform::Error&)>& fallo)
{
    for (int fila = 0; fila < NumFilas; ++fila) {
        // Caught row by row, so a zero surface stops neither the following rows nor the totals,
        // which still include that row's reference cost. Without a fallo the error is dropped.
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
