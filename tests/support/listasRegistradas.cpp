#include "tests/support/listasRegistradas.h"

#include "impresos/common/integracion.h"
#include "impresos/common/listasImpresos.h"
#include "people/listasPersonas.h"
#include "projects/listaProyectos.h"
#include "settings/listaCostes.h"

namespace testsupport {

void registrarListas(Sesion& sesion)
{
    listasPersonas::registrar(sesion);
    listaProyectos::registrar(sesion);
    listaCostes::registrar(sesion);
    declararImpresos();
    listasImpresos::registrar(sesion);
}

} // namespace testsupport
