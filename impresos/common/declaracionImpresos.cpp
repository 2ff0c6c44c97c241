/*
 * Builds the values that the impreso declarations are made of. impresion() fills a whole print
 * from one title by way of nuevo(), modificar() and encontrados(), and entradaDeLista() regroups a
 * print's list for opening it. Nothing here keeps state.
 */
#include "impresos/common/declaracionImpresos.h"

using namespace Qt::StringLiterals;

namespace declaracionImpresos {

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
    // The values are positional, so they must follow the field order of Impresion. subtipo goes to
    // the list alone, while the print itself holds Ninguno.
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
        // A stored " b1 " gives "Impreso B1"; blanks alone give general.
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

EntradaLista entradaDeLista(const Lista& lista)
{
    return {lista.procedimiento, {lista.tipoLista, lista.tipoImpreso, lista.titulo}};
}

} // namespace declaracionImpresos
