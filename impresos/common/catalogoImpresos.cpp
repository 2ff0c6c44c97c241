#include "impresos/common/catalogoImpresos.h"

#include "base/sesion.h"
#include "informes/registroImpresos.h"

#include <algorithm>
#include <type_traits>
#include <utility>

using namespace Qt::StringLiterals;

namespace catalogoImpresos {

namespace {

struct Tablas
{
    std::deque<Historico> historicos;
    std::deque<Impreso> impresos;
};

Tablas& tablas()
{
    static Tablas todas;
    return todas;
}

// True when the impresos listed under tipoLista tell themselves apart by the sub-type.
bool eligePorSubtipo(TipoLista tipoLista)
{
    QList<TipoImpreso> subtipos;
    for (const Impreso& impreso : impresos()) {
        for (const Impresion& impresion : impreso.impresiones) {
            if (impresion.lista.tipoLista == tipoLista && !subtipos.contains(impresion.lista.tipoImpreso))
                subtipos.append(impresion.lista.tipoImpreso);
        }
    }
    return subtipos.size() > 1;
}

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

QString nuevo(const QString& categoria)
{
    return u"Nuevo impreso '%1'"_s.arg(categoria);
}

QString modificar(const QString& categoria)
{
    return u"Modificar impreso '%1'"_s.arg(categoria);
}

QString encontrados(const QString& categoria)
{
    return u"Impresos encontrados de la categoría '%1'"_s.arg(categoria);
}

Impresion impresion(const QString& informe, const QString& codigoInforme, const QString& titulo, TipoLista tipoLista,
                    TipoImpreso subtipo, const QString& procedimiento, qint16 enBlanco)
{
    return {TipoImpreso::Ninguno,
            informe,
            codigoInforme,
            titulo,
            {tipoLista, subtipo, encontrados(titulo), procedimiento},
            nuevo(titulo),
            modificar(titulo),
            enBlanco,
            titulo};
}

std::function<QString(const QString&)> porTipoDoc(const QString& general)
{
    return [general](const QString& subtipo) {
        const QString codigo = subtipo.trimmed().toUpper();
        return codigo.isEmpty() ? general : u"Impreso "_s + codigo;
    };
}

std::function<QString(const QString&)> siempre(const QString& clase)
{
    return [clase](const QString&) {
        return clase;
    };
}

void registrar(const QList<Historico>& historicos)
{
    Tablas& todas = tablas();
    for (const Historico& historico : historicos) {
        if (std::ranges::find(todas.historicos, historico.tabla, &Historico::tabla) != todas.historicos.cend())
            continue;
        todas.historicos.push_back(historico);
        for (Impreso impreso : historico.impresos) {
            impreso.tablaHistorico = historico.tabla;
            impreso.tablasPropias = historico.tablasPropias;
            impreso.claveTablasPropias = historico.claveTablasPropias;
            todas.impresos.push_back(std::move(impreso));
        }
    }
}

EntradaLista entradaDeLista(const Lista& lista)
{
    return {lista.procedimiento, {lista.tipoLista, lista.tipoImpreso, lista.titulo}};
}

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

void registrarInformes(Sesion& sesion)
{
    RegistroImpresos& informes = sesion.parte<RegistroImpresos>();
    for (const Impreso& impreso : impresos()) {
        for (const Impresion& impresion : impreso.impresiones)
            informes.registrar(impresion.codigoInforme, {impreso.tablasImpresion.first(), impresion.subinformes});
    }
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

QString claveDePropia(const QString& tabla)
{
    for (const Impreso& impreso : impresos()) {
        if (impreso.tablasPropias.contains(tabla))
            return impreso.claveTablasPropias;
    }
    return {};
}

} // namespace catalogoImpresos
