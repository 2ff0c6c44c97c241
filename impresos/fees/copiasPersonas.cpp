#include "impresos/fees/copiasPersonas.h"

#include "people/copiasEnImpresos.h"

using namespace Qt::StringLiterals;
using datosProfesionales::actualizarDonde;
using datosProfesionales::copiaEnImpreso;
using platform::db::Connection;

namespace copiasPersonas {

void arquitectoEnFacturas(Connection& conexion, qint32 codigo, const datosProfesionales::DatosPersona& datos)
{
    actualizarDonde(conexion, u"datosB1B3B4"_s, copiaEnImpreso(u"ARQ"_s, datos), u"ARQCOD = :Codigo"_s,
                    {{u":Codigo"_s, codigo}});
}

void arquitectoEnCertificados(Connection& conexion, qint32 codigo, const datosProfesionales::DatosPersona& datos)
{
    // PERCOD is a code of CLIENTES in the practice's own certificates whose perceptor is a client.
    actualizarDonde(conexion, u"datosB4"_s, copiaEnImpreso(u"PER"_s, datos),
                    u"PERCOD = :Codigo AND (TipoCertificado = :Ajeno OR TipoPerceptor = :Arquitecto)"_s,
                    {{u":Codigo"_s, codigo}, {u":Ajeno"_s, u"A"_s}, {u":Arquitecto"_s, u"AR"_s}});
}

void clienteEnCertificados(Connection& conexion, qint32 codigo, const datosProfesionales::DatosPersona& cliente)
{
    actualizarDonde(conexion, u"datosB4"_s, copiaEnImpreso(u"PAG"_s, cliente),
                    u"PAGCOD = :Codigo AND TipoCertificado = :DeCliente"_s,
                    {{u":Codigo"_s, codigo}, {u":DeCliente"_s, u"A"_s}});
}

void registrar()
{
    copiasEnImpresos::registrar({&arquitectoEnFacturas, &arquitectoEnCertificados, &clienteEnCertificados});
}

} // namespace copiasPersonas
