#pragma once

class QIcon;

// The pictures the member editor's buttons show, made once per program:
// the style builds a standard icon anew at every request, and the editor
// asks for the bin on several of its tabs at every opening.
const QIcon& papierkorbsymbol();
