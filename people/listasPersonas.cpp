#include "people/listasPersonas.h"

#include "base/tipoLista.h"
#include "informes/consultasListados.h"
#include "lists/consultaListas.h"
#include "people/datosProfesionales.h"

#include <array>

using namespace Qt::StringLiterals;

namespace listasPersonas {

namespace {

using consultaListas::campo;
using consultaListas::DefinicionLista;
using consultaListas::nombresColumnas;
using consultaListas::TeclasCampo;
using consultaListas::TipoCampo;
using consultasListados::Consulta;

const QString TablaProfesionales = u"OTROS"_s;
const QString TablaClientes = u"CLIENTES"_s;
const QString CondicionCategoria = u"UCASE(Categoria) = :Categoria"_s;

// Architects, technical architects and contractors: the rows of one category of OTROS.
platform::db::Params categoria(const QString& nombre)
{
    return {{u":Categoria"_s, nombre}};
}

// The text columns of OTROS and CLIENTES a picked person is handed back with, and where each goes.
struct ColumnaPersona
{
    QString columna;
    QString seleccion::Persona::*campo;
};

const std::array<ColumnaPersona, 6>& columnasPersona()
{
    static const std::array<ColumnaPersona, 6> columnas {{
        {u"Nombre_Cli"_s, &seleccion::Persona::nombrePropio},
        {u"Ape_Cli"_s, &seleccion::Persona::apellidos},
        {u"NIF"_s, &seleccion::Persona::nif},
        {u"Dirección_Cli"_s, &seleccion::Persona::domicilio},
        {u"Municipio_Cli"_s, &seleccion::Persona::municipio},
        {u"Provincia_Cli"_s, &seleccion::Persona::provincia},
    }};
    return columnas;
}

const QString ColumnaNumero = u"NumColegiado"_s;

// What a picked person of the list type tipo hands back, read from the columns of OTROS and
// CLIENTES, and the columns a person handed back by a record window shows in the list.
consultaListas::DevolucionFila devolucionPersona(TipoLista tipo)
{
    consultaListas::DevolucionFila devolucion;
    const TipoPersona persona = tipoLista::datos(tipo).persona.value_or(TipoPersona::Arquitecto);
    devolucion.persona = [persona](const consultaListas::CamposFila& campos) {
        seleccion::Persona elegida;
        elegida.referencia = {persona, campos.codigo()};
        elegida.numeroColegiado = campos.entero(ColumnaNumero);
        for (const ColumnaPersona& columna : columnasPersona())
            elegida.*columna.campo = campos.texto(columna.columna);
        elegida.nombre = (elegida.nombrePropio + u' ' + elegida.apellidos).trimmed();
        return elegida;
    };
    devolucion.columnaDePersona = [](const QString& columna, const seleccion::Persona& dada) -> ValorLista {
        if (columna.compare(ColumnaNumero, Qt::CaseInsensitive) == 0)
            return dada.numeroColegiado ? ValorLista(*dada.numeroColegiado) : ValorLista();
        for (const ColumnaPersona& conocida : columnasPersona()) {
            if (columna.compare(conocida.columna, Qt::CaseInsensitive) == 0)
                return dada.*conocida.campo;
        }
        return {};
    };
    return devolucion;
}

DefinicionLista profesionales(TipoLista tipo, const QString& nombreCategoria)
{
    // The lists of all architects and of the technical architects keep the number to digits and the
    // NIF to its characters; the other architect lists take any key.
    const bool conTeclas = tipo == TipoLista::Arquitectos || tipo == TipoLista::Aparejadores;
    const TeclasCampo numero = conTeclas ? TeclasCampo::Digitos : TeclasCampo::Todas;
    const TeclasCampo nif = conTeclas ? TeclasCampo::LetrasDigitosYGuion : TeclasCampo::Todas;
    DefinicionLista lista;
    lista.tabla = TablaProfesionales;
    lista.columnaClave = u"Codigo_Cli"_s;
    lista.columnas
        = nombresColumnas(u"NumColegiado, Nombre_Cli, Ape_Cli, NIF, Dirección_Cli, Municipio_Cli, Provincia_Cli");
    lista.encabezados = {{u"Colegiado"_s, 900},  {u"Nombre"_s, 2000},    {u"Apellidos"_s, 3200}, {u"NIF/CIF"_s, 1200},
                         {u"Domicilio"_s, 4350}, {u"Municipio"_s, 1800}, {u"Provincia"_s, 1950}};
    lista.campos = {
        campo(u"Número de colegiado"_s, u"NumColegiado"_s, u"NumColegiado", TipoCampo::Numero, numero),
        campo(u"Nombre"_s, u"Nombre_Cli"_s, u"Nombre_Cli, Ape_Cli, NumColegiado"),
        campo(u"Apellidos"_s, u"Ape_Cli"_s, u"Ape_Cli, Nombre_Cli, NumColegiado"),
        campo(u"NIF"_s, u"NIF"_s, u"NIF, NumColegiado", TipoCampo::Texto, nif),
        campo(u"Municipio"_s, u"Municipio_Cli"_s, u"Municipio_Cli, NumColegiado"),
        campo(u"Provincia"_s, u"Provincia_Cli"_s, u"Provincia_Cli, NumColegiado"),
    };
    lista.condicionFija = CondicionCategoria;
    lista.parametrosFijos = categoria(nombreCategoria);
    lista.ordenSinCampo = nombresColumnas(u"Ape_Cli, Nombre_Cli, NumColegiado");
    lista.columnasPorValor = nombresColumnas(u"NumColegiado, Codigo_Cli");
    lista.devolucion = devolucionPersona(tipo);
    // esS holds 1 for a company and 0 for a person; a row without it is in neither list, as in the
    // listings of the same list types.
    switch (tipoLista::datos(tipo).arquitectos) {
    case TipoArquitecto::Todos:
        break;
    case TipoArquitecto::Personas:
        lista.condicionFija += u" AND esS = 0"_s;
        break;
    case TipoArquitecto::Sociedades:
        lista.condicionFija += u" AND esS <> 0"_s;
        break;
    }
    return lista;
}

// Contractors and clients: no registration number, ties broken by the code.
DefinicionLista personas(TipoLista tipo, const QString& tabla)
{
    DefinicionLista lista;
    lista.tabla = tabla;
    lista.columnaClave = u"Codigo_Cli"_s;
    lista.columnas = nombresColumnas(u"Nombre_Cli, Ape_Cli, NIF, Dirección_Cli, Municipio_Cli, Provincia_Cli");
    lista.encabezados = {{u"Nombre"_s, 2450},    {u"Apellidos"_s, 3650}, {u"NIF/CIF"_s, 1200},
                         {u"Domicilio"_s, 4350}, {u"Municipio"_s, 1800}, {u"Provincia"_s, 1950}};
    lista.campos = {
        campo(u"Nombre"_s, u"Nombre_Cli"_s, u"Nombre_Cli, Ape_Cli, Codigo_Cli"),
        campo(u"Apellidos"_s, u"Ape_Cli"_s, u"Ape_Cli, Nombre_Cli, Codigo_Cli"),
        campo(u"NIF"_s, u"NIF"_s, u"NIF, Codigo_Cli", TipoCampo::Texto, TeclasCampo::LetrasDigitosYGuion),
        campo(u"Municipio"_s, u"Municipio_Cli"_s, u"Municipio_Cli, Codigo_Cli"),
        campo(u"Provincia"_s, u"Provincia_Cli"_s, u"Provincia_Cli, Codigo_Cli"),
    };
    lista.ordenSinCampo = nombresColumnas(u"Ape_Cli, Nombre_Cli, Codigo_Cli");
    lista.columnasPorValor = nombresColumnas(u"Codigo_Cli");
    lista.devolucion = devolucionPersona(tipo);
    return lista;
}

void registrarListas(consultaListas::Definiciones& listas)
{
    using enum TipoLista;
    for (const TipoLista tipo :
         {Arquitectos, ArquitectosSimple, ArquitectosSociedad, ArquitectosAutores, CoordinadorSS})
        listas.registrar(tipo, {}, profesionales(tipo, datosProfesionales::CategoriaArquitecto));
    listas.registrar(Aparejadores, {}, profesionales(Aparejadores, datosProfesionales::CategoriaAparejador));
    DefinicionLista contratistas = personas(Contratistas, TablaProfesionales);
    contratistas.condicionFija = CondicionCategoria;
    contratistas.parametrosFijos = categoria(datosProfesionales::CategoriaConstructor);
    listas.registrar(Contratistas, {}, contratistas);
    listas.registrar(Clientes, {}, personas(Clientes, TablaClientes));
}

// The listing of one category of OTROS; of the architects, only persons or only companies too.
Consulta listadoProfesionales(const QString& nombreCategoria, TipoArquitecto cuales, const QStringList& columnas)
{
    Consulta consulta {consultasListados::seleccion(TablaProfesionales, columnas) + u" WHERE "_s + CondicionCategoria,
                       categoria(nombreCategoria)};
    // esS holds 1 for a company and 0 for a person; a row without it is neither.
    if (cuales == TipoArquitecto::Personas)
        consulta.sql += u" AND esS = :EsS"_s;
    else if (cuales == TipoArquitecto::Sociedades)
        consulta.sql += u" AND esS <> :EsS"_s;
    if (cuales != TipoArquitecto::Todos)
        consulta.parametros.append({u":EsS"_s, 0});
    return consulta;
}

void registrarListados(consultasListados::Listados& listados)
{
    using enum TipoLista;
    for (const TipoLista tipo : {Arquitectos, ArquitectosSimple, ArquitectosSociedad}) {
        const TipoArquitecto cuales = tipoLista::datos(tipo).arquitectos;
        listados.registrar(tipo, [cuales](const QStringList& columnas) {
            return listadoProfesionales(datosProfesionales::CategoriaArquitecto, cuales, columnas);
        });
    }
    listados.registrar(Aparejadores, [](const QStringList& columnas) {
        return listadoProfesionales(datosProfesionales::CategoriaAparejador, TipoArquitecto::Todos, columnas);
    });
    listados.registrar(Contratistas, [](const QStringList& columnas) {
        return listadoProfesionales(datosProfesionales::CategoriaConstructor, TipoArquitecto::Todos, columnas);
    });
    listados.registrar(Clientes, [](const QStringList& columnas) {
        return Consulta {consultasListados::seleccion(TablaClientes, columnas), {}};
    });
}

} // namespace

void registrar(consultaListas::Definiciones& listas, consultasListados::Listados& listados)
{
    registrarListas(listas);
    registrarListados(listados);
}

} // namespace listasPersonas
