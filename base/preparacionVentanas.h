#pragma once

#include "base/tipoImpreso.h"

// What an opener may set on a window it opens, beyond the editor-window contract: each a typed
// call of an interface the window implements, so that the opener knows the call and never the
// window's controls. An opener reaches it with dynamic_cast on the window it created; a window
// that does not implement it is left as it is.

// A person record stands for a natural person or for a company.
enum class FormaPersona { Fisica, Sociedad };

// A new-record window of a person that can be either: the opener fixes which one the new record
// is, and the user cannot change it.
class VentanaFormaFijable
{
public:
    virtual ~VentanaFormaFijable() = default;
    virtual void fijarForma(FormaPersona forma) = 0;
};

// A window with several prints, which learns from the list that opens it which one it makes (its
// TipoImpreso: B1, B3…).
class VentanaVariasImpresiones
{
public:
    virtual ~VentanaVariasImpresiones() = default;
    virtual void elegirImpresion(TipoImpreso tipo) = 0;
    virtual TipoImpreso tipoImpreso() const = 0;
};
