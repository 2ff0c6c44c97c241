#include "informes/registroImpresos.h"

#include <QHash>

#include <utility>

namespace registroImpresos {

namespace {

QHash<QString, DatosDeInforme>& registro()
{
    static QHash<QString, DatosDeInforme> datos;
    return datos;
}

} // namespace

void registrar(const QString& codigo, DatosDeInforme datos)
{
    registro().insert(codigo, std::move(datos));
}

const DatosDeInforme* buscar(const QString& codigo)
{
    const auto hallado = registro().constFind(codigo);
    return hallado == registro().cend() ? nullptr : &*hallado;
}

} // namespace registroImpresos
