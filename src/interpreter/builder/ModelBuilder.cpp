/*
 * Keeps a reference to a Domain it neither creates nor deletes.
 */
#include "interpreter/builder/ModelBuilder.h"

ModelBuilder::ModelBuilder(Domain &domain) : theDomain(domain) {}

ModelBuilder::~ModelBuilder() = default;
