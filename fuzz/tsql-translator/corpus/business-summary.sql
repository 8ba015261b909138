select * from agr.[Business Summary]
where agr.[Business Summary].ExpbusID = :ExpBusID
and agr.[Business Summary].RevbusID = :RevBusId
order by agr.[Business Summary].HarvestYear