/*
 * Gathers the declarations of the form folders into two tables, one of history tables and one of
 * impresos, and answers every lookup by scanning them. The tables are built on the first call and
 * stay constant afterwards, so the pointers and references handed out remain valid while the
 * program runs. Searches follow declaration order and stop at the first match. registrarInformes()
 * turns the same rows into the registry that printing uses.
 */
#include "impresos/common/catalogoImpresos.h"

#include "impresos/a1_b2/tablasA1B2.h"
#include "impresos/a2/tablasA2.h"
#include "impresos/a3/tablasA3.h"
#include "impresos/a4_a5/tablasA4A5.h"
#include "impresos/certificates/tablasCertificados.h"
#include "impresos/fees/tablasHonorarios.h"
#include "informes/registroImpresos.h"

#include <algorithm>
#include <type_traits>
#include <utility>

using namespace Qt::StringLiterals;
using declaracionImpresos::Historico;
using declaracionImpresos::Impresion;
using declaracionImpresos::Impreso;

namespace catalogoImpresos {

namespace {

// porCodigo() and porLista() return pointers to elements of these containers, so nothing may be
// added or removed once they are built.
struct Tablas
{
    std::deque<Historico> historicos;
    std::deque<Impreso> impresos;
};

// The form folders' declarations, one after the other; each impreso takes its
// history table's owned tables.
Tablas declaradas()
{
    Tablas todas;
    for (const auto declaracion :
         {&tablasA1B2::historicos, &tablasA2::historicos, &tablasA3::historicos, &tablasA4A5::historicos,
          &tablasCertificados::historicos, &tablasHonorarios::historicos}) {
        for (const Historico& historico : declaracion()) {
            // A history table may be declared only once. The assertion checks this in debug builds
            // only.
            Q_ASSERT(std::ranges::find(todas.historicos, historico.tabla, &Historico::tabla)
                     == todas.historicos.cend());
            todas.historicos.push_back(historico);
            // Taken by value because the copy is completed with its history table's data before
            // being stored; the Historico kept above still holds the impresos as declared.
            for (Impreso impreso : historico.impresos) {
                impreso.tablaHistorico = historico.tabla;
                impreso.tablasPropias = historico.tablasPropias;
                impreso.claveTablasPropias = historico.claveTablasPropias;
                todas.impresos.push_back(std::move(impreso));
            }
        }
    }
    return todas;
}

// A constant of the program, built from constant declarations on first use.
const Tablas& tablas()
{
    // The declaration functions must not consult the catalogue: entering this initialisation again
    // while it runs is undefined behaviour.
    static const Tablas todas = declaradas();
    return todas;
}

// True when the impresos listed under tipoLista tell themselves apart by the sub-type.
bool eligePorSubtipo(TipoLista tipoLista)
{
    // Distinct sub-types are counted, not prints: the four end-of-works variants share one
    // sub-type and add a single entry.
    QList<TipoImpreso> subtipos;
    for (const Impreso& impreso : impresos()) {
        for (const Impresion& impresion : impreso.impresiones) {
            if (impresion.lista.tipoLista == tipoLista && !subtipos.contains(impresion.lista.tipoImpreso))
                subtipos.append(impresion.lista.tipoImpreso);
        }
    }
    return subtipos.size() > 1;
}

// One scan serves the three table checks. The member's type picks the test at compile time:
// equality for the single history table, membership for the lists.
template<typename Lista> bool contiene(Lista Impreso::*miembro, const QString& tabla)
{
    return std::ranges::any_of(impresos(), [&](const Impreso& impreso) {
        if constexpr (std::is_same_v<Lista, QString>)
            return impreso.*miembro == tabla;
        else
            return (impreso.*miembro).contains(tabla);
    });
}

} // namespace

const std::deque<Impreso>& impresos()
{
    return tablas().impresos;
}

const std::deque<Historico>& historicos()
{
    return tablas().historicos;
}

const Impreso* porCodigo(const QString& codigo)
{
    const auto& tabla = impresos();
    const auto hallado = std::ranges::find(tabla, codigo, &Impreso::codigo);
    return hallado == tabla.cend() ? nullptr : &*hallado;
}

// When the sub-type doesn't decide, tipoImpreso is ignored and the first print of that list type
// is returned. With no match both pointers are null, so callers must check before using them.
ImpresionDeLista porLista(TipoLista tipoLista, TipoImpreso tipoImpreso)
{
    const bool porSubtipo = eligePorSubtipo(tipoLista);
    for (const Impreso& impreso : impresos()) {
        for (const Impresion& impresion : impreso.impresiones) {
            if (impresion.lista.tipoLista == tipoLista && (!porSubtipo || impresion.lista.tipoImpreso == tipoImpreso))
                return {&impreso, &impresion};
        }
    }
    return {};
}

void registrarInformes(PartesSesion& partes)
{
    RegistroImpresos informes;
    for (const Impreso& impreso : impresos()) {
        // first() requires every impreso with prints to declare at least one print table. All the
        // variants of an impreso register the same main table, each under its own report code.
        for (const Impresion& impresion : impreso.impresiones)
            informes.registrar(impresion.codigoInforme, {impreso.tablasImpresion.first(), impresion.subinformes});
    }
    RegistroImpresos::proveer(partes, std::move(informes));
}

bool esTablaHistorico(const QString& tabla)
{
    return contiene(&Impreso::tablaHistorico, tabla);
}

bool esTablaPropia(const QString& tabla)
{
    return contiene(&Impreso::tablasPropias, tabla);
}

bool esTablaImpresion(const QString& tabla)
{
    return contiene(&Impreso::tablasImpresion, tabla);
}

// The empty result is how reemplazarPropias() recognises a table it must refuse.
QString claveDePropia(const QString& tabla)
{
    for (const Impreso& impreso : impresos()) {
        if (impreso.tablasPropias.contains(tabla))
            return impreso.claveTablasPropias;
    }
    return {};
}

} // namespace catalogoImpresos
