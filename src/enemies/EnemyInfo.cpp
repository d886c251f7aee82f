/*
 * Exposes an enemy's type and name as reflected fields.
 */
#include "enemies/EnemyInfo.h"

void EnemyInfo::Reflect(engine::FieldVisitor& v) {
    v("enemyType", enemyType);
    v("enemyName", enemyName);
}
