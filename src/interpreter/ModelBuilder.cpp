/*
 * Binds a builder to its domain; destruction is the default.
 */
#include "interpreter/ModelBuilder.h"

ModelBuilder::ModelBuilder(Domain &domain) : theDomain(domain) {}

ModelBuilder::~ModelBuilder() = default;
