/*
 * Numbers each object and gives it a flag on the heap, which the last `Lifetime` to let go
 * deletes.
 */
#include "Engine/Core/Object.h"

namespace Nalvo::Engine {

namespace {
int s_lastInstanceId = 0;
}

void Lifetime::Release() noexcept {
    if (--m_flag->Holders == 0) delete m_flag;
}

Object::Object() : m_instanceId(++s_lastInstanceId) {
    m_lifetime.m_flag = new Lifetime::Flag;
}

Object::~Object() {
    EndLifetime();
}

}  // namespace Nalvo::Engine
