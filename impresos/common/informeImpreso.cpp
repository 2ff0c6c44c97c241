#include "impresos/common/informeImpreso.h"

#include "impresos/common/datosImpreso.h"
#include "impresos/common/utilidadesImpreso.h"
#include "platform/db/connection.h"
#include "shell/modFunciones.h"
#include "shell/modInformes.h"
#include "shell/procedimiento.h"

#include <optional>

using namespace Qt::StringLiterals;

namespace informeImpreso {

bool mostrar(const QString& informe, const QString& codigo, const QString& titulo)
{
    return modInformes::mostrarImpreso(informe, codigo, titulo);
}

bool imprimirEnBlanco(QWidget* desde, const QStringList& tablas, const QString& informe, const QString& codigo,
                      const QString& titulo, const std::function<void(platform::db::Connection&)>& rellenar)
{
    const QString formulario = u"frmBuscar"_s;
    const QString procedimiento = u"generarImpresoEnBlanco"_s;
    procedimiento::CursorEspera espera;
    bool mostrado = false;
    procedimiento::ejecutar(formulario, procedimiento, [&] {
        platform::db::ConnectionGuard guarda(modFunciones::conexion(), modFunciones::cadenaConexion);
        platform::db::Connection& conexion = modFunciones::conexion();
        platform::db::Transaction transaccion(conexion);
        std::optional<platform::Error> fallo;
        try {
            datosImpreso::vaciarTablas(conexion, tablas);
            if (rellenar)
                rellenar(conexion);
            transaccion.commit();
        } catch (const platform::Error& error) {
            fallo = error;
        }
        if (fallo) {
            procedimiento::registrar(*fallo, formulario, procedimiento);
            transaccion.rollback();
            impresos::avisoOperacionFallida(desde);
            return;
        }
        mostrado = mostrar(informe, codigo, titulo);
    });
    return mostrado;
}

} // namespace informeImpreso
