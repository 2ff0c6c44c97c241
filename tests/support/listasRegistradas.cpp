#include "tests/support/listasRegistradas.h"

#include "impresos/common/integracion.h"
#include "impresos/common/listasImpresos.h"
#include "people/listasPersonas.h"
#include "projects/listaProyectos.h"
#include "settings/listaCostes.h"

namespace testsupport {

void registrarListas()
{
    listasPersonas::registrar();
    listaProyectos::registrar();
    listaCostes::registrar();
    declararImpresos();
    listasImpresos::registrar();
}

} // namespace testsupport
