#ifndef TARVELIN_MATERIAL_TEMPLATE_WILLAMWARNKE_H
#define TARVELIN_MATERIAL_TEMPLATE_WILLAMWARNKE_H

// The Willam-Warnke function of the rounded Mohr-Coulomb surface and
// potential: the ratio by which the deviatoric radius at Lode angle theta
// (radians, 0 to pi/3) is divided, 1/e at theta = 0 (the extension meridian)
// and 1 at pi/3 (the compression meridian), for an eccentricity e between
// 0.5 and 1; with its first and second derivatives in theta and its
// derivative in e.

double WillamWarnke_g(double theta, double e);
double WillamWarnke_dg(double theta, double e);
double WillamWarnke_d2g(double theta, double e);
double WillamWarnke_dgde(double theta, double e);

// The eccentricity of a Mohr-Coulomb cone of friction angle phi (radians):
// (3 - sin phi) / (3 + sin phi), the ratio of its extension and compression
// radii, between 0.5 and 1 for angles up to 90 degrees.
double mohrCoulombEccentricity(double phi);

#endif
