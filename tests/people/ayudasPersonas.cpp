#include "tests/people/ayudasPersonas.h"

#include "impresos/fees/copiasPersonas.h"
#include "people/integracion.h"
#include "projects/propietarioProyectos.h"
#include "tests/support/listasRegistradas.h"

using namespace Qt::StringLiterals;

testsupport::OpcionesEntorno opcionesPersonas()
{
    testsupport::OpcionesEntorno opciones;
    opciones.ini = {{u"Opciones"_s, u"inicio"_s, u"1"_s}, {u"Opciones"_s, u"copia"_s, u"0"_s}};
    // The projects and the fee impresos write their copies of an edited person.
    opciones.integrar = [](frmMenu& menu) {
        testsupport::integrarListasCompletas(menu);
        integrarProfesionales(menu);
        propietarioProyectos::registrar(menu.gestorVentanas().sesion());
        copiasPersonas::registrar(menu.gestorVentanas().sesion());
    };
    opciones.menu = testsupport::OpcionesEntorno::Menu::AlUsarlo;
    opciones.tamano = {1280, 900};
    opciones.registrarPeticionesLista = true;
    return opciones;
}

namespace prueba {

namespace {

// The person's fields as the list of its kind shows them: the registration number first for the
// architects and technical architects.
QStringList textos(const seleccion::Persona& persona)
{
    QStringList resultado;
    if (persona.referencia.tipo == TipoPersona::Arquitecto || persona.referencia.tipo == TipoPersona::Aparejador)
        resultado.append(persona.numero());
    resultado << persona.nombrePropio << persona.apellidos << persona.nif << persona.domicilio << persona.municipio
              << persona.provincia;
    return resultado;
}

} // namespace

seleccion::Receptor Pide::receptor()
{
    return seleccion::Receptor::con<seleccion::Persona>(this, [this](const seleccion::Persona& persona) {
        recibidas.append(QStringLiteral("%1 %2 '%3' [%4]")
                             .arg(persona::siglas(persona.referencia.tipo))
                             .arg(persona.codigo())
                             .arg(persona.nombre, textos(persona).join(u'|')));
    });
}

} // namespace prueba
