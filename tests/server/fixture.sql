-- The small hospital every procedure scenario starts from.
INSERT INTO PATIENT_DATA..tbHospitalInfo (HospitalCode, Company, Address1, Title, TinNo, MTSServerName, ClientName) VALUES ('ZGH', 'Zebonne General Hospital', 'Rizal Avenue, Manila', 'ZGH', '000-123-456-000', 'ZGHSRV', 'ZGH')
