#include "impresos/common/informeImpreso.h"

#include "base/fallosBaseDatosLectura.h"
#include "base/procedimiento.h"
#include "base/sesion.h"
#include "impresos/common/datosImpreso.h"
#include "impresos/common/utilidadesImpreso.h"
#include "informes/frmVisorCrystal.h"
#include "informes/modInformes.h"
#include "platform/db/connection.h"

#include <optional>

using namespace Qt::StringLiterals;

namespace informeImpreso {

bool mostrar(Sesion& sesion, const RegistroImpresos& impresos, const QString& informe, const QString& codigo,
             const QString& titulo, const std::function<void(Sesion&)>& preparar)
{
    return modInformes::mostrarImpreso(sesion, impresos, informe, codigo, titulo, preparar);
}

bool mostrar(Sesion& sesion, const QString& informe, const modInformes::DatosImpreso& datos, const QString& titulo)
{
    return modInformes::mostrarImpreso(sesion, informe, datos, titulo);
}

namespace {

// The longest start of texto that ends with a whole word and holds at most espacio characters,
// without the punctuation the cut leaves at its end; empty when not even its first word fits.
QString hastaPalabra(const QString& texto, qsizetype espacio)
{
    if (texto.size() <= espacio)
        return texto;
    if (espacio <= 0)
        return {};
    // A word ends where a blank follows it: the last blank at or before the limit.
    const qsizetype corte = texto.lastIndexOf(u' ', espacio);
    if (corte <= 0)
        return {};
    QString cortado = texto.left(corte);
    while (!cortado.isEmpty() && (cortado.back().isPunct() || cortado.back().isSpace()))
        cortado.chop(1);
    return cortado;
}

QString unidas(const QStringList& partes)
{
    QStringList llenas;
    for (const QString& parte : partes) {
        if (!parte.isEmpty())
            llenas.append(parte);
    }
    return llenas.join(u' ');
}

} // namespace

QString nombreDocumento(const QString& clase, const Identidad& identidad)
{
    enum Parte { Clase, Numero, Titulo, Persona, Ejercicio, Fecha };
    const QStringList enteras {clase.simplified(),
                               identidad.numero.simplified(),
                               identidad.titulo.simplified(),
                               identidad.persona.simplified(),
                               identidad.ejercicio.simplified(),
                               identidad.fecha.simplified()};
    // The parts that are never cut first; the person takes the room they leave, then the title
    // what is left of it, one blank apart.
    QStringList partes = enteras;
    partes[Titulo].clear();
    partes[Persona].clear();
    for (const Parte recortable : {Persona, Titulo}) {
        const qsizetype sobra = LongitudNombreDocumento - unidas(partes).size() - 1;
        partes[recortable] = hastaPalabra(enteras.at(recortable), sobra);
    }
    const QString nombre = unidas(partes);
    // Only a stored text past every box's limit makes the whole parts longer than a name holds.
    return nombre.size() <= LongitudNombreDocumento ? nombre : hastaPalabra(nombre, LongitudNombreDocumento);
}

void nombrarVista(Sesion& sesion, const QString& nombre)
{
    if (frmVisorCrystal* vista = frmVisorCrystal::abierto(sesion))
        vista->setDocumentName(nombre);
}

bool imprimirEnBlanco(Sesion& sesion, const RegistroImpresos& impresos, QWidget* desde, const QStringList& tablas,
                      const QString& informe, const QString& codigo, const QString& titulo,
                      const std::function<void(platform::db::Connection&)>& rellenar)
{
    const QString formulario = u"frmBuscar"_s;
    const QString procedimiento = u"generarImpresoEnBlanco"_s;
    procedimiento::CursorEspera espera;
    bool mostrado = false;
    procedimiento::ejecutar(formulario, procedimiento, [&] {
        std::optional<modInformes::DatosImpreso> datos;
        std::optional<platform::Error> fallo;
        try {
            // A database that cannot be read or written now is said plainly, with "Reintentar",
            // once the transaction has been rolled back; given up, nothing is printed.
            if (!fallosBaseDatos::leerConReintento(desde, formulario, procedimiento, [&] {
                    platform::db::ConnectionGuard guarda(sesion.conexion(), sesion.cadenaConexion());
                    platform::db::Connection& conexion = sesion.conexion();
                    platform::db::Transaction transaccion(conexion);
                    datosImpreso::vaciarTablas(conexion, tablas);
                    if (rellenar)
                        rellenar(conexion);
                    modInformes::DatosImpreso leidos = modInformes::leerImpreso(impresos, conexion, codigo);
                    transaccion.commit();
                    datos = std::move(leidos);
                }))
                return;
        } catch (const platform::Error& error) {
            // Rolled back and closed as it unwound.
            fallo = error;
        }
        // Shown once the transaction has ended, so that no box waits on its lock.
        if (fallo) {
            procedimiento::registrar(*fallo, formulario, procedimiento);
            impresos::avisoOperacionFallida(desde);
            return;
        }
        mostrado = mostrar(sesion, informe, *datos, titulo);
    });
    return mostrado;
}

} // namespace informeImpreso
